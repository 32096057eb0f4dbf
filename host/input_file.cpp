#include "host/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "host/file_descriptor.h"

namespace lindram::host {
namespace {

using Status = Input_File::Status;

int open_input(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// What `open_input` gave, checked to be a regular file of at most `max_bytes`: Status::read and
// its size, or why not.
Status checked(const File_Descriptor& fd, std::uint64_t max_bytes, int& error,
               std::uint64_t& size) {
  error = 0;
  if (fd.get() < 0) {
    error = errno;
    return Status::cannot_open;
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    error = errno;
    return Status::cannot_read;
  }
  if (S_ISDIR(status.st_mode)) return Status::folder;
  if (!S_ISREG(status.st_mode)) return Status::not_regular;
  size = static_cast<std::uint64_t>(status.st_size);
  if (size > max_bytes) return Status::too_large;
  return Status::read;
}

// Reads up to `count` bytes; how many were read, or -1 with errno set. A file that grows meanwhile
// is read as far as its size said; one that shrinks ends early.
std::int64_t read_all(int fd, char* out, std::size_t count) {
  std::size_t at = 0;
  while (at < count) {
    const ssize_t got = ::read(fd, out + at, count - at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    at += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(at);
}

}  // namespace

Input_File read_input_file(const std::filesystem::path& path, std::uint64_t max_bytes) {
  const File_Descriptor fd(open_input(path));
  int error = 0;
  std::uint64_t size = 0;
  const Status status = checked(fd, max_bytes, error, size);
  if (status != Status::read) return {status, error, {}};
  Input_File file{Status::read, 0, {}};
  file.bytes.resize(static_cast<std::size_t>(size));
  const std::int64_t got = read_all(fd.get(), file.bytes.data(), file.bytes.size());
  if (got < 0) return {Status::cannot_read, errno, {}};
  file.bytes.resize(static_cast<std::size_t>(got));
  return file;
}

Input_Bytes read_input_bytes(const std::filesystem::path& path, std::uint64_t max_bytes,
                             std::uint64_t first_bytes) {
  const File_Descriptor fd(open_input(path));
  Input_Bytes bytes;
  bytes.status = checked(fd, max_bytes, bytes.error, bytes.file_size);
  if (bytes.status != Status::read) return bytes;
  const auto wanted = static_cast<std::size_t>(std::min(bytes.file_size, first_bytes));
  bytes.data.reset(new std::uint8_t[std::max<std::size_t>(wanted, 1)]);
  const std::int64_t got = read_all(fd.get(), reinterpret_cast<char*>(bytes.data.get()), wanted);
  if (got < 0) {
    bytes.status = Status::cannot_read;
    bytes.error = errno;
    bytes.data.reset();
    return bytes;
  }
  bytes.size = static_cast<std::size_t>(got);
  return bytes;
}

}  // namespace lindram::host
