// The advanced definitions file on disk: the working file and an imported file, by Windows
// path. The text is 8-bit, written without a terminating zero.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/win/file_api.h"

namespace lindram::settings {

using Definition_File = win::File_Handle;

// An existing file for reading, others may read it too; not valid when it does not open.
Definition_File OpenDefinitionFile(const std::u16string& path);
// The file created anew or truncated, for reading and writing, shared for both.
Definition_File CreateDefinitionFile(const std::u16string& path);
// The size in bytes, the low 32 bits.
DWORD GetDefinitionFileSize(const Definition_File& file);
// One read or write of the whole buffer: its size when every byte moved, else 0.
DWORD ReadDefinitionFile(const Definition_File& file, std::span<char> buffer);
DWORD WriteDefinitionFile(const Definition_File& file, std::string_view bytes);
void CloseDefinitionFile(Definition_File& file);

// The whole text of a regular file, read for validation, up to its first zero byte. Its size is
// checked before anything is allocated; a pipe or device is not opened for reading.
struct Definition_File_Text {
  enum class Status : std::uint8_t {
    read,
    not_opened,  // absent, a folder, a pipe or device, or no access
    too_large,   // would not fit the definition text buffer: an invalid text, not read
    read_failed,
  };
  Status status;
  std::string text;
  DWORD error = 0;  // not_opened: the system's reason (ERROR_FILE_NOT_FOUND when absent)
};
Definition_File_Text ReadDefinitionFileText(const std::u16string& path);

// Replaces the file with text so that a reader finds either the old or the new text whole,
// also after a stop or a full disk half-way: the text goes to a new file beside it, created
// exclusively under a fresh name ("<path>.<8 hex digits>.new", so that nothing planted in a
// shared folder is followed), which is renamed over the old one once it is complete and on the
// disk. false when the text was not put in place (an empty path included); the old file is then
// unchanged and the new one removed.
bool ReplaceDefinitionFile(const std::u16string& path, std::string_view text);

}  // namespace lindram::settings
