/*
 * Creates a unique folder under the system temporary directory and maps a drive letter to it. On
 * destruction it restores the drive's previous mapping and removes the folder. Relative
 * Windows-style paths are turned into Linux paths inside the folder, or into drive paths for the
 * code under test.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/win/drives.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/text_encoding.h"

namespace lindram::test {

namespace fs = std::filesystem;

// The drive's current folder is read before the drive is remapped, so the destructor can restore
// it.
TempFolder::TempFolder(char drive) : drive_(drive), previous_(win::drive_folder(drive)) {
  std::string pattern = (fs::temp_directory_path() / "lindram-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the name of the folder it
  // created.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  path_ = fs::canonical(pattern);
  win::map_drive(drive_, path_);
}

TempFolder::~TempFolder() {
  if (previous_) {
    win::map_drive(drive_, *previous_);
  } else {
    win::unmap_drive(drive_);
  }
  std::error_code ignored;  // a folder left behind in /tmp must not fail the test
  fs::remove_all(path_, ignored);
}

fs::path TempFolder::linux_path(std::u16string_view relative) const {
  std::string text = win::to_utf8(relative);
  // Backslashes become slashes. For example, "a\b.txt" becomes path_/"a/b.txt".
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return path_ / text;
}

std::u16string TempFolder::windows_path(std::u16string_view relative) const {
  std::u16string result;
  // Drive 'C' and "x\y" give "C:\x\y". An empty relative path gives the drive's root.
  result += static_cast<char16_t>(drive_);
  result += u":\\";
  result += relative;
  return result;
}

host_string TempFolder::host_path(host_string_view relative) const {
  return win::host_text(windows_path(win::wide_text(relative)));
}

fs::path TempFolder::write_file(std::u16string_view relative, std::string_view content) const {
  const fs::path file = linux_path(relative);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // The stream state catches both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace lindram::test
