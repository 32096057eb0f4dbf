/*
 * GetTempPathW takes its folder from user_temp_path. That gives either the test override or
 * C:\Users\<login>\AppData\Local\Temp\, once make_private_folder has created and checked the
 * folder on the mapped drive C:. The override lives in a function-local static that user_temp_path
 * and set_temp_path_for_testing share. Without an override, the folder is made and checked again
 * on each call.
 */
#include "platform/win/temp_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/win/drives.h"
#include "platform/win/last_error.h"
#include "platform/win/text_encoding.h"

namespace {

std::optional<std::u16string>& override_path() {
  static std::optional<std::u16string> path;
  return path;
}

std::string login_name() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_name != nullptr && found->pw_name[0] != '\0') {
    return found->pw_name;
  }
  // This name is used when the user has no password entry or an empty name; user id 1000 gives
  // "user1000".
  return "user" + std::to_string(geteuid());
}

// Makes each missing folder, from the user's own on for the user alone, and checks the last
// one: a real folder of the user's that no one else can write to.
bool make_private_folder(const std::filesystem::path& shared, const std::filesystem::path& own) {
  // EEXIST passes, so folders that already exist are accepted as they are; only the last folder is
  // checked.
  if (::mkdir(shared.c_str(), 0755) != 0 && errno != EEXIST) return false;
  std::filesystem::path path = shared;
  for (const auto& part : own) {
    path /= part;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  const std::filesystem::path folder = path;
  struct stat status {};
  // lstat, not stat, so a link in the last place is refused rather than followed; the 022 test
  // refuses write access for group or others.
  if (::lstat(folder.c_str(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 022) == 0;
}

std::optional<std::u16string> user_temp_path() {
  if (override_path()) {
    if (override_path()->empty()) return std::nullopt;
    return *override_path();
  }
  const std::optional<std::filesystem::path> drive_c = win::drive_folder('C');
  if (!drive_c) return std::nullopt;
  const std::string user = login_name();
  if (!make_private_folder(*drive_c / "Users",
                           std::filesystem::path(user) / "AppData" / "Local" / "Temp")) {
    return std::nullopt;
  }
  return u"C:\\Users\\" + win::to_utf16(user) + u"\\AppData\\Local\\Temp\\";
}

}  // namespace

DWORD GetTempPathW(DWORD size, WCHAR* buffer) {
  const std::optional<std::u16string> path = user_temp_path();
  if (!path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  // A 30-character path needs size 31: size 30 returns 31 and copies nothing, while size 31 copies
  // the path and returns 30.
  if (buffer == nullptr || path->size() + 1 > size) return static_cast<DWORD>(path->size() + 1);
  path->copy(buffer, path->size());
  buffer[path->size()] = u'\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path->size());
}

namespace win {

void set_temp_path_for_testing(std::optional<std::u16string> path) {
  override_path() = std::move(path);
}

}  // namespace win
