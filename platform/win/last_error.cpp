/*
 * Keeps the last error code for each thread and formats a fixed set of system messages into a
 * caller's UTF-16 buffer.
 */
#include "platform/win/last_error.h"

#include <algorithm>
#include <string_view>

#include "platform/win/file_api.h"

namespace {

// thread_local, so each thread starts at ERROR_SUCCESS and sees only its own SetLastError calls.
thread_local DWORD last_error = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return last_error; }

void SetLastError(DWORD code) { last_error = code; }

DWORD FormatMessageW(DWORD flags, const void* source, DWORD message_id, DWORD language_id,
                     WCHAR* buffer, DWORD size, void* arguments) {
  struct Text {
    DWORD code;
    std::u16string_view text;
  };
  static constexpr Text texts[] = {
      {ERROR_SUCCESS, u"The operation completed successfully."},
      {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
      {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified."},
      {ERROR_ACCESS_DENIED, u"Access is denied."},
      {ERROR_INVALID_HANDLE, u"The handle is invalid."},
      {ERROR_NOT_ENOUGH_MEMORY,
       u"Not enough memory resources are available to process this command."},
      {ERROR_NOT_SAME_DEVICE, u"The system cannot move the file to a different disk drive."},
      {ERROR_GEN_FAILURE, u"A device attached to the system is not functioning."},
      {ERROR_HANDLE_EOF, u"Reached the end of the file."},
      {ERROR_FILE_EXISTS, u"The file exists."},
      {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
      {ERROR_DISK_FULL, u"There is not enough space on the disk."},
      {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists."},
      {ERROR_FILE_TOO_LARGE, u"The file size exceeds the limit allowed and cannot be saved."},
      {ERROR_STOPPED_ON_SYMLINK, u"The create operation stopped after reaching a symbolic link."},
  };
  // Only this exact flag pair, with no source, language or arguments and a real buffer, is
  // accepted; anything else fails with ERROR_INVALID_PARAMETER, as does an id missing from texts.
  if (flags != (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS) || source != nullptr ||
      language_id != 0 || arguments != nullptr || buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const auto found = std::find_if(std::begin(texts), std::end(texts),
                                  [&](const Text& t) { return t.code == message_id; });
  if (found == std::end(texts)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The buffer must also hold the terminator: Access is denied. has 17 characters, so size 18
  // works and size 17 fails with ERROR_INSUFFICIENT_BUFFER.
  if (found->text.size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(found->text.begin(), found->text.end(), buffer);
  buffer[found->text.size()] = u'\0';
  // Success returns the length without the terminator and leaves the last error as it was.
  return static_cast<DWORD>(found->text.size());
}
