#include "platform/morvane/zr_plot_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_plotter_io_configuration.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/host_text_conversion.h"

namespace {

// The port that stands for standard output.
constexpr host_string_view standard_output_port = HT("-");
constexpr std::size_t block_size = std::size_t{1} << 20;

}  // namespace

ZR_Plot_Output::ZR_Plot_Output(ZR_String destination, Kind kind)
    : m_destination(std::move(destination)), m_kind(kind) {
  m_standard_output = m_destination == standard_output_port;
  if (!m_standard_output && !m_destination.empty()) {
    m_path = win::to_linux_path(win::wide_text(m_destination.view())).value_or(std::string());
  }
}

ZR_Plot_Output::~ZR_Plot_Output() { close(); }

std::shared_ptr<ZR_Plot_Output> ZR_Plot_Output::of_definition(
    const ZR_Plotter_Definition& definition) {
  if (const auto shoebox = definition.get_shoebox()) {
    if (const auto lindram = shoebox->get_lindram_shoebox()) {
      ZR_String plot_file(lindram->get_plot_file_name());
      if (!plot_file.empty()) {
        return std::make_shared<ZR_Plot_Output>(std::move(plot_file), Kind::plot_file);
      }
    }
  }
  ZR_String port;
  if (const auto config = definition.get_plotter_configuration()) {
    if (const auto io = config->get_io_configuration()) port = io->get_port_name();
  }
  return std::make_shared<ZR_Plot_Output>(std::move(port), Kind::port);
}

bool ZR_Plot_Output::fail(int error) {
  m_failure = std::strerror(error);
  return false;
}

bool ZR_Plot_Output::open() {
  if (is_open()) return true;
  if (m_destination.empty()) return fail(EINVAL);
  if (m_standard_output) {
    std::fflush(stdout);
    m_fd = STDOUT_FILENO;
    m_opened_before = true;
    return true;
  }
  if (m_path.empty()) {
    m_failure = "no such drive";
    return false;
  }
  // Opened without waiting, so that a pipe nobody reads cannot hold the plot; blocking is
  // restored once it is open.
  const int mode = m_opened_before ? O_APPEND : O_TRUNC;
  const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | mode, 0666);
  if (fd < 0) return fail(errno);
  struct stat status {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &status) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(error);
  }
  if (!m_opened_before) {
    m_regular_file = S_ISREG(status.st_mode);
    m_device = status.st_dev;
    m_inode = status.st_ino;
  }
  m_fd = fd;
  m_opened_before = true;
  return true;
}

bool ZR_Plot_Output::flush() {
  std::size_t at = 0;
  while (at < m_block.size()) {
    const ssize_t written = ::write(m_fd, m_block.data() + at, m_block.size() - at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      m_write_failed = true;
      m_block.clear();
      return fail(written < 0 ? errno : EIO);
    }
    at += static_cast<std::size_t>(written);
  }
  m_block.clear();
  return true;
}

bool ZR_Plot_Output::write(const void* data, std::size_t length) {
  if (!is_open() || m_write_failed) return false;
  if (length == 0) return true;
  if (m_block.capacity() < block_size) m_block.reserve(block_size);
  const auto* bytes = static_cast<const char*>(data);
  m_block.insert(m_block.end(), bytes, bytes + length);
  return m_block.size() < block_size || flush();
}

bool ZR_Plot_Output::close() {
  if (!is_open()) return true;
  bool written = !m_write_failed && flush();
  if (m_standard_output) {
    m_fd = -1;
    return written;
  }
  if (::close(std::exchange(m_fd, -1)) != 0 && written) written = fail(errno);
  return written;
}

bool ZR_Plot_Output::discard() {
  m_block.clear();
  if (is_open()) {
    if (!m_standard_output) ::close(m_fd);
    m_fd = -1;
  }
  if (m_kind != Kind::plot_file || !m_opened_before || !m_regular_file) return false;
  struct stat status {};
  if (::lstat(m_path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_dev != m_device || status.st_ino != m_inode) {
    return false;
  }
  return ::unlink(m_path.c_str()) == 0;
}
