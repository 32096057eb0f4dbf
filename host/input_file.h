// A file the host reads (a saved configuration, a drawing, a PNG): only a regular file of a
// bounded size. It is opened without waiting, so that a named pipe or a device at its name can
// neither hold the host nor feed it without end, and its size is checked before anything is
// allocated.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/file_descriptor.h"

namespace lindram::host {

// Which file a name reaches: one file named several ways (spellings, links) has one identity.
struct File_Identity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const File_Identity&) const = default;
};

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

// Reads a file whole.
Input_File read_input_file(const std::filesystem::path& path, std::uint64_t max_bytes);

// A file opened after the same checks, to be read a piece at a time. A file that grows meanwhile
// is read as far as its size said; one that shrinks ends early.
class Opened_Input {
 public:
  Opened_Input(const std::filesystem::path& path, std::uint64_t max_bytes);

  // Status::read when the file can be read; else why not.
  [[nodiscard]] Input_File::Status status() const { return m_status; }
  [[nodiscard]] int error() const { return m_error; }  // errno
  [[nodiscard]] std::uint64_t size() const { return m_size; }
  [[nodiscard]] File_Identity identity() const { return m_identity; }

  // Reads up to `count` bytes at `offset`: how many were read (fewer only at the end of the
  // file), or -1 with errno set.
  std::int64_t read_at(std::uint64_t offset, std::uint8_t* out, std::size_t count) const;

 private:
  File_Descriptor m_fd;
  Input_File::Status m_status = Input_File::Status::cannot_open;
  int m_error = 0;
  std::uint64_t m_size = 0;
  File_Identity m_identity;
};

}  // namespace lindram::host
