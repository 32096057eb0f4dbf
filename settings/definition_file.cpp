/*
 * Thin wrappers over the Windows file calls, plus two whole-file operations.
 * ReadDefinitionFileText opens the file, checks its type and size, then reads it in one call.
 * ReplaceDefinitionFile writes to an exclusively created file beside the target and renames it
 * over the target only after the write and the close have both succeeded. The read and write
 * helpers report success only when every requested byte moved, so a short transfer counts as a
 * failure.
 */
#include "settings/definition_file.h"

#include <cstdint>
#include <limits>
#include <random>
#include <string_view>
#include <utility>

#include "platform/win/last_error.h"
#include "settings/definition_limits.h"

namespace lindram::settings {

Definition_File OpenDefinitionFile(const std::u16string& path) {
  return Definition_File(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

Definition_File CreateDefinitionFile(const std::u16string& path) {
  return Definition_File(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

DWORD GetDefinitionFileSize(const Definition_File& file) {
  return GetFileSize(file.get(), nullptr);
}

DWORD ReadDefinitionFile(const Definition_File& file, std::span<char> buffer) {
  // ReadFile takes a 32-bit count, so a larger span is refused rather than cut short.
  if (buffer.size() > std::numeric_limits<DWORD>::max()) return 0;
  const auto count = static_cast<DWORD>(buffer.size());
  DWORD read = 0;
  const BOOL ok = ReadFile(file.get(), buffer.data(), count, &read, nullptr);
  return ok != FALSE && read == count ? count : 0;
}

DWORD WriteDefinitionFile(const Definition_File& file, std::string_view bytes) {
  if (bytes.size() > std::numeric_limits<DWORD>::max()) return 0;
  const auto count = static_cast<DWORD>(bytes.size());
  DWORD written = 0;
  const BOOL ok = WriteFile(file.get(), bytes.data(), count, &written, nullptr);
  return ok != FALSE && written == count ? count : 0;
}

void CloseDefinitionFile(Definition_File& file) { file.close(); }

Definition_File_Text ReadDefinitionFileText(const std::u16string& path) {
  using Status = Definition_File_Text::Status;
  Definition_File file = OpenDefinitionFile(path);
  // Carries GetLastError so that callers can tell an absent file (ERROR_FILE_NOT_FOUND) from one
  // they may not open.
  if (!file.valid()) return {Status::not_opened, {}, GetLastError()};
  // A pipe or device has no size to check and may never end.
  if (GetFileType(file.get()) != FILE_TYPE_DISK)
    return {Status::not_opened, {}, ERROR_ACCESS_DENIED};
  DWORD high = 0;
  const DWORD size = GetFileSize(file.get(), &high);
  // INVALID_FILE_SIZE is also a legal low word of a large file, so it counts as a failure only
  // when the system reports an error.
  if (size == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
    return {Status::read_failed, {}};
  // A size equal to definition_text_size is refused as well, since the held text needs one more
  // byte for its terminator.
  if (high != 0 || size >= definition_text_size) return {Status::too_large, {}};
  std::string text(size, '\0');
  if (size != 0 && ReadDefinitionFile(file, text) != size) return {Status::read_failed, {}};
  // Cuts the text at its first zero byte: a file holding "ab\0cd" is kept as "ab".
  text.resize(std::string_view(text.c_str()).size());
  return {Status::read, std::move(text)};
}

namespace {

// "<path>.<8 hex digits>.new": a name nobody can plant beforehand, since it is new each time.
std::u16string fresh_name_beside(const std::u16string& path) {
  static std::mt19937 generator{std::random_device{}()};
  auto number = static_cast<std::uint32_t>(generator());
  std::u16string name = path + u".";
  for (int digit = 0; digit < 8; ++digit, number >>= 4) {
    // Each digit takes the low four bits, so the digits come least significant first.
    name += u"0123456789abcdef"[number & 0xF];
  }
  return name + u".new";
}

// The new file, created exclusively so that nothing already there (a link, say) is followed.
std::pair<Definition_File, std::u16string> create_file_beside(const std::u16string& path) {
  constexpr int attempts = 16;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::u16string name = fresh_name_beside(path);
    Definition_File file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) return {std::move(file), std::move(name)};
    // Only a name collision is worth another try; any other error, such as no access or no folder,
    // would just repeat.
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return {};
}

}  // namespace

bool ReplaceDefinitionFile(const std::u16string& path, std::string_view text) {
  if (path.empty()) return false;
  auto [file, replacement] = create_file_beside(path);
  if (!file.valid()) return false;
  // An empty text writes nothing and leaves an empty file.
  const bool written = text.empty() || WriteDefinitionFile(file, text) == text.size();
  // A failed close also counts as a failure, so the rename happens only after the handle is
  // closed.
  const bool closed = file.close();
  if (!written || !closed ||
      MoveFileExW(replacement.c_str(), path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
    DeleteFileW(replacement.c_str());
    return false;
  }
  return true;
}

}  // namespace lindram::settings
