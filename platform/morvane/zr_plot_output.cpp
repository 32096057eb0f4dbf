#include "platform/morvane/zr_plot_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_plotter_io_configuration.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/symbolic_links.h"

namespace {

// The port that stands for standard output.
constexpr host_string_view standard_output_port = HT("-");
constexpr std::size_t block_size = std::size_t{1} << 20;
// What the new file's name adds to the plot file's: the mark, then a unique part.
constexpr std::string_view new_file_mark = ".partial-";
constexpr std::size_t unique_length = 6;
// Unique names tried before the folder counts as full of them.
constexpr int name_attempts = 100;
// What a copy into the plot file moves at a time.
constexpr std::size_t copy_size = std::size_t{1} << 20;
// How long a write waits before it tries again a descriptor that said it could take data and
// then took none (a device that cannot tell when it can), in milliseconds.
constexpr int retry_pause = 10;

std::atomic<int> cancel_descriptor{-1};

bool cancel_signalled() {
  pollfd cancel{cancel_descriptor.load(), POLLIN, 0};
  return cancel.fd >= 0 && ::poll(&cancel, 1, 0) > 0 && (cancel.revents & POLLIN) != 0;
}

// Waits until `fd` may take data again; false when the plot is cancelled first. `pause`: the
// descriptor said it could take data and then took none, so the wait is a pause instead.
bool wait_writable(int fd, bool pause) {
  pollfd wait[2] = {{cancel_descriptor.load(), POLLIN, 0}, {fd, POLLOUT, 0}};
  const nfds_t count = pause ? 1 : 2;
  const int timeout = pause ? retry_pause : -1;
  while (::poll(wait, count, timeout) < 0) {
    // A signal that cancels the plot has made the cancel descriptor readable before this.
    if (errno != EINTR) return true;  // the next write says what is wrong
  }
  return (wait[0].revents & POLLIN) == 0;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::string& folder, std::string_view name) {
  return folder.ends_with('/') ? folder + std::string(name) : folder + '/' + std::string(name);
}

std::string unique_part() {
  static constexpr std::string_view letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string part;
  for (std::size_t i = 0; i < unique_length; ++i) part += letters[random() % letters.size()];
  return part;
}

// The plot file's name, shortened where the new file's name would pass the longest name a
// folder takes (at a character's start, the name being UTF-8).
std::string new_file_stem(const std::string& plot_file_name) {
  constexpr std::size_t room = NAME_MAX - new_file_mark.size() - unique_length;
  if (plot_file_name.size() <= room) return plot_file_name;
  std::size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(plot_file_name[cut]) & 0xC0) == 0x80) --cut;
  return plot_file_name.substr(0, cut);
}

// A new file made exclusively in a folder under a unique name after `stem`, open for reading
// and writing; `fd` below 0 with `error` when none could be made.
struct Made_File {
  std::string path;
  int fd = -1;
  int error = 0;
};

Made_File make_new_file(const std::string& folder, const std::string& stem, mode_t mode) {
  Made_File made;
  for (int attempt = 0; attempt < name_attempts; ++attempt) {
    made.path = joined(folder, stem + unique_part());
    made.fd = ::open(made.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (made.fd >= 0 || errno != EEXIST) break;
  }
  if (made.fd < 0) made.error = errno;
  return made;
}

// A file's extended attributes, names and values, in order of name; nothing when they cannot be
// read (a file system without them has none).
using Attributes = std::vector<std::pair<std::string, std::string>>;

template <typename List, typename Get>
std::optional<Attributes> attributes_of(List list, Get get) {
  std::string names;
  for (;;) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return Attributes{};
      return std::nullopt;
    }
    names.resize(static_cast<std::size_t>(size));
    const ssize_t listed = list(names.data(), names.size());
    if (listed >= 0) {
      names.resize(static_cast<std::size_t>(listed));
      break;
    }
    if (errno != ERANGE) return std::nullopt;  // grown meanwhile: ask again
  }
  Attributes attributes;
  for (std::size_t at = 0; at < names.size();) {
    const std::size_t end = names.find('\0', at);
    std::string name = names.substr(at, end - at);
    at = end == std::string::npos ? names.size() : end + 1;
    if (name.empty()) continue;
    const ssize_t size = get(name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = get(name.c_str(), value.data(), value.size());
    if (got < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(got));
    attributes.emplace_back(std::move(name), std::move(value));
  }
  std::sort(attributes.begin(), attributes.end());
  return attributes;
}

std::optional<Attributes> attributes_of(const std::string& path) {
  return attributes_of(
      [&](char* list, std::size_t size) { return ::llistxattr(path.c_str(), list, size); },
      [&](const char* name, void* value, std::size_t size) {
        return ::lgetxattr(path.c_str(), name, value, size);
      });
}

std::optional<Attributes> attributes_of(int fd) {
  return attributes_of([fd](char* list, std::size_t size) { return ::flistxattr(fd, list, size); },
                       [fd](const char* name, void* value, std::size_t size) {
                         return ::fgetxattr(fd, name, value, size);
                       });
}

// The mount a file lies on, where the system tells it.
std::optional<std::uint64_t> mount_of(int folder, const char* path, int flags) {
  struct statx status {};
  if (::statx(folder, path, flags, STATX_MNT_ID, &status) != 0 ||
      (status.stx_mask & STATX_MNT_ID) == 0) {
    return std::nullopt;
  }
  return status.stx_mnt_id;
}

// Whether renaming the new file (open as `fd`, made in the plot file's folder) over the plot
// file keeps what the plot file is. A new file has this user as its owner and the group the
// folder gives, no other name, and the extended attributes the folder gives (an ACL is one), so
// the rename keeps only a plot file that has the same. In a sticky folder only the owner of the
// file (or of the folder) may rename over it, so a plot file of another owner is copied into
// there as well. A file mounted on the plot file's name (a bind mount) cannot be renamed over.
bool rename_keeps(const std::string& plot_file, const struct stat& was, int fd) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  if (made.st_uid != was.st_uid || made.st_gid != was.st_gid || was.st_nlink > 1) return false;
  if (made.st_dev != was.st_dev) return false;
  const auto plot_file_mount = mount_of(AT_FDCWD, plot_file.c_str(), AT_SYMLINK_NOFOLLOW);
  const auto made_mount = mount_of(fd, "", AT_EMPTY_PATH);
  if (plot_file_mount && made_mount && *plot_file_mount != *made_mount) return false;
  const auto plot_file_attributes = attributes_of(plot_file);
  const auto made_attributes = attributes_of(fd);
  return plot_file_attributes && made_attributes && *plot_file_attributes == *made_attributes;
}

// The user's temporary folder.
std::string temporary_folder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// Writes all of `length` bytes at `offset`; false with errno set when it cannot.
bool write_all_at(int fd, const char* data, std::size_t length, off_t offset) {
  while (length > 0) {
    const ssize_t written = ::pwrite(fd, data, length, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    data += written;
    length -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

}  // namespace

ZR_Plot_Output::ZR_Plot_Output(ZR_String destination, Kind kind, Writing writing)
    : m_destination(std::move(destination)), m_kind(kind), m_writing(writing) {
  m_standard_output = m_destination == standard_output_port;
  if (!m_standard_output && !m_destination.empty()) {
    m_path = win::to_linux_path(win::wide_text(m_destination.view())).value_or(std::string());
  }
}

ZR_Plot_Output::~ZR_Plot_Output() {
  if (in_new_file() && !m_ended) {
    discard();
  } else {
    close();
  }
}

std::shared_ptr<ZR_Plot_Output> ZR_Plot_Output::of_definition(
    const ZR_Plotter_Definition& definition, Writing writing) {
  if (const auto shoebox = definition.get_shoebox()) {
    if (const auto lindram = shoebox->get_lindram_shoebox()) {
      ZR_String plot_file(lindram->get_plot_file_name());
      if (!plot_file.empty()) {
        return std::make_shared<ZR_Plot_Output>(std::move(plot_file), Kind::plot_file, writing);
      }
    }
  }
  ZR_String port;
  if (const auto config = definition.get_plotter_configuration()) {
    if (const auto io = config->get_io_configuration()) port = io->get_port_name();
  }
  return std::make_shared<ZR_Plot_Output>(std::move(port), Kind::port, writing);
}

bool ZR_Plot_Output::fail(int error) {
  m_failure = std::strerror(error);
  return false;
}

bool ZR_Plot_Output::fail(const char* reason) {
  m_failure = reason;
  return false;
}

void ZR_Plot_Output::close_descriptor() {
  close_standard_output_copy();
  if (m_fd >= 0 && !m_standard_output) ::close(m_fd);
  m_fd = -1;
  m_open = false;
}

bool ZR_Plot_Output::open() {
  if (m_open) return true;
  if (m_ended) return fail("the plot has ended");
  if (m_destination.empty()) return fail(EINVAL);
  if (m_standard_output) {
    std::fflush(stdout);
    m_fd = STDOUT_FILENO;
    m_open = m_opened_before = true;
    return true;
  }
  if (m_path.empty()) return fail("no such drive");
  if (in_new_file()) {
    m_open = true;  // its descriptor stays open between the pages
    return true;
  }
  if (!m_opened_before && m_kind == Kind::plot_file && m_writing == Writing::replaced_whole) {
    switch (begin_new_file()) {
      case Begun::in_new_file: m_open = m_opened_before = true; return true;
      case Begun::failed: return false;
      case Begun::as_it_comes: break;
    }
  }
  return open_as_it_comes();
}

ZR_Plot_Output::Begun ZR_Plot_Output::begin_new_file() {
  const win::Followed target = win::follow_links(m_path);
  if (target.error != 0) {
    fail(target.error);
    return Begun::failed;
  }
  if (target.exists && !S_ISREG(target.status.st_mode)) return Begun::as_it_comes;
  // A file this user could not have written over is not replaced either.
  if (target.exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    fail(errno);
    return Begun::failed;
  }
  m_target = target.path;
  m_replaces_file = target.exists;
  m_target_mode = target.status.st_mode & 07777;
  const std::string name = name_of(target.path);
  // Beside the file it replaces, so that the rename stays in one file system. Over a file that
  // is there, the plot is for this user alone until the commit gives it that file's
  // permissions; a new plot file has those open() gives from the start.
  Made_File made =
      make_new_file(folder_of(target.path), new_file_stem(name) + std::string(new_file_mark),
                    target.exists ? 0600 : 0666);
  if (made.fd < 0) {
    // A folder that takes no new file from this user, holding a file the user may write: the
    // plot is copied into that file.
    if (target.exists && (made.error == EACCES || made.error == EPERM || made.error == EROFS)) {
      return begin_in_temporary_folder(name) ? Begun::in_new_file : Begun::failed;
    }
    fail(made.error);
    return Begun::failed;
  }
  if (target.exists && !rename_keeps(target.path, target.status, made.fd)) {
    ::close(made.fd);
    ::unlink(made.path.c_str());
    return begin_in_temporary_folder(name) ? Begun::in_new_file : Begun::failed;
  }
  struct stat status {};
  if (::fstat(made.fd, &status) != 0) {
    const int error = errno;
    ::close(made.fd);
    ::unlink(made.path.c_str());
    fail(error);
    return Begun::failed;
  }
  m_fd = made.fd;
  m_new_path = std::move(made.path);
  m_regular_file = true;
  m_device = status.st_dev;
  m_inode = status.st_ino;
  return Begun::in_new_file;
}

bool ZR_Plot_Output::begin_in_temporary_folder(const std::string& plot_file_name) {
  const std::string folder = temporary_folder();
  Made_File made =
      make_new_file(folder, new_file_stem(plot_file_name) + std::string(new_file_mark), 0600);
  struct stat status {};
  if (made.fd < 0 || ::fstat(made.fd, &status) != 0) {
    const int error = made.fd < 0 ? made.error : errno;
    if (made.fd >= 0) {
      ::close(made.fd);
      ::unlink(made.path.c_str());
    }
    m_failure = "no file for the plot can be made in the temporary folder " + folder + ": " +
                std::strerror(error);
    return false;
  }
  m_fd = made.fd;
  m_new_path = std::move(made.path);
  m_copied_in = true;
  m_regular_file = true;
  m_device = status.st_dev;
  m_inode = status.st_ino;
  return true;
}

bool ZR_Plot_Output::open_as_it_comes() {
  // Opened without waiting, so that a pipe nobody reads cannot hold the plot, and written so
  // (flush()), so that a write waiting for a reader or a device ends on a cancel; a regular file
  // never waits. Every open appends: what a regular file held is emptied by the plot's first
  // data (write()), so that a plot that sends nothing leaves it as it was.
  const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;
  int fd = ::open(m_path.c_str(), flags);
  bool created = false;
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(m_path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(m_path.c_str(), flags);
  }
  if (fd < 0) return fail(errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(error);
  }
  if (!m_opened_before) {
    m_regular_file = S_ISREG(status.st_mode);
    m_created = created;
    m_empty_at_first_data = m_regular_file && !created;
    m_device = status.st_dev;
    m_inode = status.st_ino;
  }
  m_fd = fd;
  m_open = m_opened_before = true;
  return true;
}

void ZR_Plot_Output::set_cancel_descriptor(int descriptor) noexcept {
  cancel_descriptor = descriptor;
}

bool ZR_Plot_Output::fail_write(int error) {
  if (error == EPIPE) {
    return fail(m_standard_output ? "the reader of standard output went away"
                                  : "its reader went away");
  }
  if (error == EFBIG) return fail("the file-size limit was reached");
  return fail(error);
}

int ZR_Plot_Output::writing_descriptor() {
  // What this stream opened itself does not block (open_as_it_comes()); a new file is regular.
  if (!m_standard_output) return m_fd;
  // Standard output is shared with whoever started the program: its flags are not changed. Where
  // it may wait (it is not a regular file), a description of this stream's own that does not
  // block is opened instead, where the system allows.
  struct stat status {};
  if (::fstat(m_fd, &status) != 0 || S_ISREG(status.st_mode)) return m_fd;
  if (!m_standard_output_copy_tried) {
    m_standard_output_copy_tried = true;
    m_standard_output_copy =
        ::open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }
  return m_standard_output_copy >= 0 ? m_standard_output_copy : m_fd;
}

void ZR_Plot_Output::close_standard_output_copy() {
  if (m_standard_output_copy >= 0) ::close(m_standard_output_copy);
  m_standard_output_copy = -1;
  m_standard_output_copy_tried = false;
}

bool ZR_Plot_Output::flush() {
  if (m_block.empty()) return true;
  const int fd = writing_descriptor();
  // A socket (standard output, which cannot be opened anew) is sent to without waiting, however
  // the descriptor is shared.
  struct stat status {};
  const bool socket = ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
  bool said_writable = false;
  std::size_t at = 0;
  while (at < m_block.size()) {
    const char* const rest = m_block.data() + at;
    const std::size_t length = m_block.size() - at;
    const ssize_t written =
        socket ? ::send(fd, rest, length, MSG_DONTWAIT | MSG_NOSIGNAL) : ::write(fd, rest, length);
    if (written > 0) {
      at += static_cast<std::size_t>(written);
      said_writable = false;
      continue;
    }
    const int error = written < 0 ? errno : EIO;
    if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK) {
      // A signal that cancels the plot ends the wait; what the plot had yet to write goes.
      if (cancel_signalled() || (error != EINTR && !wait_writable(fd, said_writable))) {
        m_cancelled = true;
        break;
      }
      said_writable = error != EINTR;
      continue;
    }
    m_write_failed = true;
    m_block.clear();
    return fail_write(error);
  }
  m_block.clear();
  return true;
}

bool ZR_Plot_Output::write(const void* data, std::size_t length) {
  if (!m_open || m_write_failed) return false;
  if (length == 0 || m_cancelled) return true;
  if (std::exchange(m_empty_at_first_data, false) && ::ftruncate(m_fd, 0) != 0) {
    m_write_failed = true;
    return fail(errno);
  }
  m_sent = true;
  if (m_block.capacity() < block_size) m_block.reserve(block_size);
  const auto* bytes = static_cast<const char*>(data);
  m_block.insert(m_block.end(), bytes, bytes + length);
  return m_block.size() < block_size || flush();
}

bool ZR_Plot_Output::close() {
  if (!m_open) return true;
  m_open = false;
  bool written = !m_write_failed && flush();
  if (m_standard_output) {
    close_standard_output_copy();
    m_fd = -1;
    return written;
  }
  // A new file's descriptor stays open for the plot's next page and its end.
  if (in_new_file()) return written;
  if (::close(std::exchange(m_fd, -1)) != 0 && written) written = fail(errno);
  return written;
}

bool ZR_Plot_Output::commit() {
  if (m_ended) return fail("the plot has ended");
  if (!close() || m_write_failed) return false;
  if (m_cancelled) return fail("the plot was cancelled");
  if (!in_new_file()) {
    m_ended = true;
    return true;
  }
  if (m_copied_in) return copy_in();
  // What took the plot file's name meanwhile is replaced only if it is a regular file too, and
  // lends the plot its permissions.
  struct stat status {};
  bool keep_mode = m_replaces_file;
  mode_t mode = m_target_mode;
  if (::lstat(m_target.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return fail("its name no longer leads to a regular file");
    keep_mode = true;
    mode = status.st_mode & 07777;
  }
  if (keep_mode && ::fchmod(m_fd, mode) != 0) return fail(errno);
  if (::fsync(m_fd) != 0) return fail(errno);
  if (::close(std::exchange(m_fd, -1)) != 0) return fail(errno);
  if (::rename(m_new_path.c_str(), m_target.c_str()) != 0) return fail(errno);
  m_ended = true;
  // The new name is on the disk only once its folder is.
  const int folder = ::open(folder_of(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool ZR_Plot_Output::copy_in() {
  // The file at the name now, never through a link put there meanwhile, nor a pipe (opened
  // without waiting).
  const int target = ::open(m_target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (target < 0) {
    return errno == ELOOP ? fail("its name no longer leads to a regular file") : fail(errno);
  }
  struct stat was {};
  struct stat plot {};
  const auto refused = [&](int error) {
    ::close(target);
    return fail(error);
  };
  if (::fstat(target, &was) != 0 || ::fstat(m_fd, &plot) != 0) return refused(errno);
  if (!S_ISREG(was.st_mode)) {
    ::close(target);
    return fail("its name no longer leads to a regular file");
  }
  // Another plot copying into the same file finishes first.
  while (::flock(target, LOCK_EX) != 0) {
    if (errno != EINTR) return refused(errno);
  }
  // The room the plot needs, taken before the first byte is written, so that a full disk or a
  // file size limit leaves the earlier plot as it was (where the file system can tell).
  if (plot.st_size > was.st_size) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(plot.st_size) > limit.rlim_cur) {
      return refused(EFBIG);
    }
    if (::fallocate(target, FALLOC_FL_KEEP_SIZE, 0, plot.st_size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
      return refused(errno);
    }
  }
  // From here on a failure leaves the plot file neither the earlier plot nor this one.
  std::vector<char> buffer(copy_size);
  off_t at = 0;
  int error = 0;
  while (error == 0 && at < plot.st_size) {
    const ssize_t got = ::pread(m_fd, buffer.data(), buffer.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error = got < 0 ? errno : EIO;
    } else if (!write_all_at(target, buffer.data(), static_cast<std::size_t>(got), at)) {
      error = errno;
    } else {
      at += got;
    }
  }
  if (error == 0 && ::ftruncate(target, plot.st_size) != 0) error = errno;
  if (error == 0 && ::fsync(target) != 0) error = errno;
  if (::close(target) != 0 && error == 0) error = errno;
  m_ended = true;
  close_descriptor();
  if (error != 0) {
    m_damaged = true;
    return fail(error);
  }
  ::unlink(m_new_path.c_str());
  return true;
}

ZR_Plot_Output::Plot_File ZR_Plot_Output::plot_file() const {
  struct stat status {};
  if (::lstat(m_target.c_str(), &status) == 0 || errno != ENOENT) return Plot_File::there;
  if (::lstat(folder_of(m_target).c_str(), &status) != 0 && errno == ENOENT) {
    return Plot_File::folder_gone;
  }
  return Plot_File::gone;
}

bool ZR_Plot_Output::discard() {
  m_block.clear();
  close_descriptor();
  if (m_ended) return false;
  m_ended = true;
  if (m_kind != Kind::plot_file || !m_opened_before || !m_regular_file) return false;
  // A file that was there when it was opened as the data comes is this plot's only once the
  // plot's data emptied it.
  if (!in_new_file() && !m_created && !m_sent) return false;
  const std::string& written = in_new_file() ? m_new_path : m_path;
  struct stat status {};
  if (::lstat(written.c_str(), &status) != 0) {
    return errno == ENOENT ? fail("it is gone") : fail(errno);
  }
  if (!S_ISREG(status.st_mode) || status.st_dev != m_device || status.st_ino != m_inode) {
    return fail("it is no longer the file this plot wrote");
  }
  if (::unlink(written.c_str()) != 0) return fail(errno);
  return true;
}
