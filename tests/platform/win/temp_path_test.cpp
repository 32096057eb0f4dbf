/*
 * Tests GetTempPathW, which should give a per-user folder under C:\Users that exists as a real
 * folder with mode 0700. It should fail when that folder is writable by others, when it is a link,
 * when drive C is unmapped, or when the testing override is empty. The fixture's drive_c folder
 * supplies a place outside the temporary folder for the link target.
 */
#include "platform/win/temp_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/win/drives.h"
#include "platform/win/last_error.h"
#include "platform/win/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Keeps exactly the characters reported, so a failed call (length 0) gives an empty string.
std::u16string temp_path() {
  WCHAR buffer[2048];
  const DWORD length = GetTempPathW(2048, buffer);
  return std::u16string(buffer, length);
}

class TempPath : public testing::Test {
 protected:
  lindram::test::TempFolder drive_c;
};

TEST_F(TempPath, IsTheUsersOwnFolderOnDriveCMadeForTheUserAlone) {
  const std::u16string path = temp_path();
  ASSERT_FALSE(path.empty());
  // 9 is the length of "C:\Users\" and 20 that of "\AppData\Local\Temp\", so both ends are checked
  // exactly.
  EXPECT_EQ(path.substr(0, 9), u"C:\\Users\\");
  EXPECT_EQ(path.substr(path.size() - 20), u"\\AppData\\Local\\Temp\\");
  const std::optional<std::string> folder = win::to_linux_path(path);
  ASSERT_TRUE(folder);
  struct stat status {};
  // lstat rather than stat, so a link in place of the folder would show as a link and fail
  // S_ISDIR.
  ASSERT_EQ(::lstat(folder->c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  // Asked again, the same folder.
  EXPECT_EQ(temp_path(), path);
  // Too small a buffer: the size needed, nothing copied.
  WCHAR small[4] = {u'x', 0, 0, 0};
  // The answer counts the terminator: a 40-character path reports 41, and the buffer's first
  // character stays untouched.
  EXPECT_EQ(GetTempPathW(4, small), path.size() + 1);
  EXPECT_EQ(small[0], u'x');
}

TEST_F(TempPath, RefusesAFolderOthersCanWriteOrALinkToOne) {
  const std::u16string path = temp_path();
  const fs::path folder = *win::to_linux_path(path);
  // perms::all makes the folder 0777, which the call must refuse with ERROR_PATH_NOT_FOUND.
  fs::permissions(folder, fs::perms::all);
  EXPECT_EQ(GetTempPathW(0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  // The link points at an owner-only folder, so only the link itself can be the reason for
  // refusing it.
  fs::remove(folder);
  const fs::path elsewhere = drive_c.path() / "shared";
  fs::create_directory(elsewhere);
  fs::permissions(elsewhere, fs::perms::owner_all);
  fs::create_directory_symlink(elsewhere, folder);
  EXPECT_EQ(GetTempPathW(0, nullptr), 0u);
}

TEST(TempPathWithoutDriveC, Fails) {
  const std::optional<fs::path> previous = win::drive_folder('C');
  win::unmap_drive('C');
  WCHAR buffer[64];
  EXPECT_EQ(GetTempPathW(64, buffer), 0u);
  // Maps drive C back, so tests run after this one still find it.
  if (previous) win::map_drive('C', *previous);
}

TEST(TempPathForTesting, GivesTheFixedAnswerOrFails) {
  win::set_temp_path_for_testing(u"D:\\work\\");
  EXPECT_EQ(temp_path(), u"D:\\work\\");
  win::set_temp_path_for_testing(u"");
  WCHAR buffer[64];
  EXPECT_EQ(GetTempPathW(64, buffer), 0u);
  // nullopt ends the override; an empty string is a different case, which fails instead.
  win::set_temp_path_for_testing(std::nullopt);
}

}  // namespace
