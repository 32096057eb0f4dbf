/*
 * Answers the user and computer names on a POSIX host: the login name comes from the password
 * database for the effective user id, the computer name from gethostname, and both are converted
 * to UTF-16 and copied into the caller's buffer under the size rules the header gives.
 */
#include "platform/win/account_names.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/text_encoding.h"

namespace {

// Last-error code GetComputerNameW sets when the name does not fit the caller's room.
constexpr DWORD error_buffer_overflow = 111;

std::string login_name() {
  std::vector<char> buffer(4096);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr) {
    return found->pw_name;
  }
  // With no password entry or a failed lookup, the numeric effective user id stands in as the
  // name, e.g. "1000".
  return std::to_string(geteuid());
}

std::string host_name() {
  char name[256] = {};
  // One byte is held back from gethostname, so the zeroed array stays terminated even when the
  // name fills the rest.
  if (gethostname(name, sizeof name - 1) != 0) return "LOCALHOST";
  std::string text(name);
  // Without a dot find gives npos and substr keeps the whole name; e.g. "node7.lan" becomes
  // "NODE7" after the capitals below.
  text = text.substr(0, text.find('.'));
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text.substr(0, MAX_COMPUTERNAME_LENGTH);
}

}  // namespace

BOOL GetUserNameW(WCHAR* buffer, DWORD* size) {
  if (size == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::u16string name = win::to_utf16(login_name());
  const auto needed = static_cast<DWORD>(name.size() + 1);
  if (buffer == nullptr || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = u'\0';
  *size = needed;
  return TRUE;
}

BOOL GetComputerNameW(WCHAR* buffer, DWORD* size) {
  if (size == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::u16string name = win::to_utf16(host_name());
  if (buffer == nullptr || *size < name.size() + 1) {
    *size = static_cast<DWORD>(name.size() + 1);
    SetLastError(error_buffer_overflow);
    return FALSE;
  }
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = u'\0';
  *size = static_cast<DWORD>(name.size());
  return TRUE;
}
