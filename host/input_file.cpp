#include "host/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/file_descriptor.h"

namespace lindram::host {

Input_File read_input_file(const std::filesystem::path& path, std::uint64_t max_bytes) {
  using Status = Input_File::Status;
  const File_Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return {Status::cannot_open, errno, {}};
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return {Status::cannot_read, errno, {}};
  if (S_ISDIR(status.st_mode)) return {Status::folder, 0, {}};
  if (!S_ISREG(status.st_mode)) return {Status::not_regular, 0, {}};
  if (static_cast<std::uint64_t>(status.st_size) > max_bytes) return {Status::too_large, 0, {}};
  Input_File file{Status::read, 0, {}};
  file.bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t at = 0;
  // A file that grows meanwhile is read as far as its size said; one that shrinks ends early.
  while (at < file.bytes.size()) {
    const ssize_t count = ::read(fd.get(), file.bytes.data() + at, file.bytes.size() - at);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return {Status::cannot_read, errno, {}};
    if (count == 0) break;
    at += static_cast<std::size_t>(count);
  }
  file.bytes.resize(at);
  return file;
}

}  // namespace lindram::host
