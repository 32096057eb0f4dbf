// A unique temporary folder, mapped as a drive (C: unless told otherwise) for the fixture's
// lifetime; the drive's previous mapping comes back and the folder is removed afterwards.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/release/host_text.h"

namespace lindram::test {

class TempFolder {
 public:
  explicit TempFolder(char drive = 'C');
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }
  // The Linux path of a relative path in the folder ('/' or '\' separated).
  std::filesystem::path linux_path(std::u16string_view relative) const;
  // The Windows path on the drive: "C:\" followed by relative.
  std::u16string windows_path(std::u16string_view relative = {}) const;
  // The same path as a host text, for what goes to the host interfaces.
  host_string host_path(host_string_view relative = {}) const;

  // Creates the file (and its folders) with the given bytes; returns its Linux path.
  std::filesystem::path write_file(std::u16string_view relative, std::string_view content) const;

 private:
  char drive_;
  std::optional<std::filesystem::path> previous_;
  std::filesystem::path path_;
};

}  // namespace lindram::test
