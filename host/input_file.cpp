/*
 * Opens a path read-only and without blocking, then checks it with fstat on the open descriptor,
 * so the checks and the reads concern the same file. Opened_Input keeps status, errno, size and
 * device/inode identity; read_at reads by position up to that size; read_input_file joins both to
 * load a whole file.
 */
#include "host/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lindram::host {
namespace {

using Status = Input_File::Status;

int open_input(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

}  // namespace

Opened_Input::Opened_Input(const std::filesystem::path& path, std::uint64_t max_bytes)
    : m_fd(open_input(path)) {
  if (m_fd.get() < 0) {
    // The status stays cannot_open, the default.
    m_error = errno;
    return;
  }
  struct stat status {};
  if (::fstat(m_fd.get(), &status) != 0) {
    m_error = errno;
    m_status = Status::cannot_read;
    return;
  }
  if (S_ISDIR(status.st_mode)) {
    m_status = Status::folder;
    return;
  }
  if (!S_ISREG(status.st_mode)) {
    m_status = Status::not_regular;
    return;
  }
  m_size = static_cast<std::uint64_t>(status.st_size);
  m_identity = {static_cast<std::uint64_t>(status.st_dev),
                static_cast<std::uint64_t>(status.st_ino)};
  // A file exactly max_bytes long is accepted; one byte more is too_large.
  m_status = m_size > max_bytes ? Status::too_large : Status::read;
}

std::int64_t Opened_Input::read_at(std::uint64_t offset, std::uint8_t* out,
                                   std::size_t count) const {
  if (offset >= m_size) return 0;
  // Clamped to the size fstat gave: size 100, offset 90, count 50 reads at most 10 bytes.
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - offset));
  std::size_t at = 0;
  while (at < count) {
    const ssize_t got = ::pread(m_fd.get(), out + at, count - at, static_cast<off_t>(offset + at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    // The file shrank since it was opened; fewer bytes are returned.
    if (got == 0) break;
    at += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(at);
}

Input_File read_input_file(const std::filesystem::path& path, std::uint64_t max_bytes) {
  const Opened_Input input(path, max_bytes);
  if (input.status() != Status::read) return {input.status(), input.error(), {}};
  Input_File file{Status::read, 0, {}};
  file.bytes.resize(static_cast<std::size_t>(input.size()));
  const std::int64_t got =
      input.read_at(0, reinterpret_cast<std::uint8_t*>(file.bytes.data()), file.bytes.size());
  if (got < 0) return {Status::cannot_read, errno, {}};
  // Trims the buffer when the file shrank.
  file.bytes.resize(static_cast<std::size_t>(got));
  return file;
}

}  // namespace lindram::host
