// A file the host reads whole (a saved configuration, a drawing, a PNG): only a regular file of
// a bounded size. It is opened without waiting, so that a named pipe or a device at its name can
// neither hold the host nor feed it without end, and its size is checked before anything is
// allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace lindram::host {

struct Input_File {
  enum class Status : std::uint8_t {
    read,
    cannot_open,  // `error` says why
    folder,
    not_regular,  // a pipe, device or socket
    too_large,    // more than the bytes allowed
    cannot_read,  // `error` says why
  };
  Status status = Status::cannot_open;
  int error = 0;  // errno
  std::string bytes;
};

Input_File read_input_file(const std::filesystem::path& path, std::uint64_t max_bytes);

// The same for a file read as bytes, into memory that is not zeroed first; only its first
// `first_bytes` bytes when fewer are wanted (the size checked is still the whole file's).
struct Input_Bytes {
  Input_File::Status status = Input_File::Status::cannot_open;
  int error = 0;                         // errno
  std::unique_ptr<std::uint8_t[]> data;  // `size` bytes read
  std::size_t size = 0;
  std::uint64_t file_size = 0;
};
Input_Bytes read_input_bytes(const std::filesystem::path& path, std::uint64_t max_bytes,
                             std::uint64_t first_bytes = UINT64_MAX);

}  // namespace lindram::host
