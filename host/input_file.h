// A file the host reads whole (a saved configuration, a drawing, a PNG): only a regular file of
// a bounded size. It is opened without waiting, so that a named pipe or a device at its name can
// neither hold the host nor feed it without end, and its size is checked before anything is
// allocated.
#pragma once

#include <cstdint>
#include <filesystem>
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

}  // namespace lindram::host
