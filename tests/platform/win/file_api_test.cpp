/*
 * Tests the emulated file functions against the host file system, with drive C: mapped to a
 * per-test temporary folder. The fixture's contents and put helpers read and write host files
 * directly, so a test can compare what the API did with what is really on disk. The cases cover
 * create, open, read, write and size, the last-error code of each failure, File_Handle ownership,
 * move and delete, CREATE_NEW and no-follow creation around symbolic links, and pipes.
 */
#include "platform/win/file_api.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/last_error.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The temp member is declared before folder, and members initialise in declaration order, so
// folder is read from a TempFolder that already maps C:.
class FileApi : public testing::Test {
 protected:
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  // Uses CREATE_ALWAYS, which makes the file or truncates an existing one. Read sharing lets the
  // host-side helpers read it while the handle is open.
  static HANDLE create(const char16_t* path) {
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  static HANDLE open(const char16_t* path, DWORD access = GENERIC_READ) {
    return CreateFileW(path, access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  }

  lindram::test::TempFolder temp;  // drive C:
  const fs::path folder = temp.path();
};

// Writing 5 bytes through a CREATE_ALWAYS handle over a longer file must leave exactly "hello".
// high starts at 99 to prove GetFileSize writes the high word. An 8-byte read returns the 5 bytes
// there, and the next read succeeds with 0 bytes at the end.
TEST_F(FileApi, WriteThenReadBackBySize) {
  put(folder / "a.txt", "old and longer contents");
  win::File_Handle file(create(u"C:\\a.txt"));  // truncates what was there
  ASSERT_TRUE(file.valid());
  DWORD moved = 0;
  ASSERT_TRUE(WriteFile(file.get(), "hello", 5, &moved, nullptr));
  EXPECT_EQ(moved, 5u);
  ASSERT_TRUE(file.close());
  EXPECT_EQ(contents(folder / "a.txt"), "hello");

  win::File_Handle reader(open(u"c:/a.txt"));
  ASSERT_TRUE(reader.valid());
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(reader.get(), &high), 5u);
  EXPECT_EQ(high, 0u);
  std::array<char, 8> buffer{};
  ASSERT_TRUE(ReadFile(reader.get(), buffer.data(), 8, &moved, nullptr));
  EXPECT_EQ(moved, 5u);  // as much as there is
  EXPECT_EQ(std::string(buffer.data(), 5), "hello");
  ASSERT_TRUE(ReadFile(reader.get(), buffer.data(), 8, &moved, nullptr));
  EXPECT_EQ(moved, 0u);  // at the end
}

// SetLastError(0) before each row keeps a stale code from passing. With a missing folder the error
// is ERROR_FILE_NOT_FOUND, while an unmapped drive or an empty path gives ERROR_PATH_NOT_FOUND.
// The final check shows that the bad disposition created nothing.
TEST_F(FileApi, OpeningFailuresSetTheLastError) {
  fs::create_directory(folder / "sub");
  struct Case {
    const char16_t* path;
    DWORD disposition;
    DWORD error;
  };
  const Case cases[] = {
      {u"C:\\missing.txt", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {u"C:\\no folder\\new.txt", CREATE_ALWAYS, ERROR_FILE_NOT_FOUND},
      {u"C:\\sub", OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {u"Q:\\unmapped.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {u"", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {u"C:\\x.txt", 99, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    // Narrows each char16_t to char, which is enough for these ASCII-only paths.
    SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
    SetLastError(0);
    EXPECT_EQ(
        CreateFileW(c.path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr),
        INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_FALSE(fs::exists(folder / "x.txt"));
}

// moved starts at 7 so the test can see the failed write reset it to 0. Moving a File_Handle
// leaves the source invalid, and only the destination closes the handle at scope end. The
// CloseHandle below then fails, proving the handle was closed exactly once.
TEST_F(FileApi, HandlesAreCheckedAndClosedOnce) {
  put(folder / "r.txt", "r");
  HANDLE raw = open(u"C:\\r.txt");
  ASSERT_NE(raw, INVALID_HANDLE_VALUE);
  DWORD moved = 7;
  EXPECT_FALSE(WriteFile(raw, "x", 1, &moved, nullptr));  // opened for reading only
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(moved, 0u);
  {
    win::File_Handle first(raw);
    win::File_Handle second(std::move(first));
    EXPECT_FALSE(first.valid());
    EXPECT_TRUE(second.valid());
  }
  // The owner closed it; the stale value is refused rather than used.
  EXPECT_FALSE(CloseHandle(raw));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  char c = 0;
  EXPECT_FALSE(ReadFile(raw, &c, 1, &moved, nullptr));
  EXPECT_EQ(GetFileSize(INVALID_HANDLE_VALUE, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// Z:\dev\full is the Linux /dev/full device, which fails every write as a full disk. The failure
// must appear as ERROR_DISK_FULL with written set to 0.
TEST_F(FileApi, FullDiskFailsTheWrite) {
  win::File_Handle full(open(u"Z:\\dev\\full", GENERIC_WRITE));
  ASSERT_TRUE(full.valid());
  DWORD written = 1;
  EXPECT_FALSE(WriteFile(full.get(), "abc", 3, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_EQ(written, 0u);
}

// The size is 2^32 + 10. GetFileSize returns the low 32 bits (10) and puts the high part (1) into
// high.
TEST_F(FileApi, SizeBeyondFourGigabytesKeepsItsHighPart) {
  put(folder / "big", "");
  fs::resize_file(folder / "big", (std::uintmax_t{1} << 32) + 10);  // sparse
  win::File_Handle file(open(u"C:\\big"));
  DWORD high = 0;
  EXPECT_EQ(GetFileSize(file.get(), &high), 10u);
  EXPECT_EQ(high, 1u);
}

// Without MOVEFILE_REPLACE_EXISTING an existing target is kept and the move fails. With the flag,
// the target takes the source's contents and the source disappears. The third call fails because
// the source is now gone.
TEST_F(FileApi, MoveReplacesOnlyWhenAsked) {
  put(folder / "from", "new");
  put(folder / "to", "old");
  EXPECT_FALSE(MoveFileExW(u"C:\\from", u"C:\\to", 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(contents(folder / "to"), "old");

  EXPECT_TRUE(
      MoveFileExW(u"C:\\from", u"C:\\to", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(contents(folder / "to"), "new");
  EXPECT_FALSE(fs::exists(folder / "from"));

  EXPECT_FALSE(MoveFileExW(u"C:\\from", u"C:\\to", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// A second delete of the same file finds nothing. Deleting a folder is refused with access denied,
// and the folder stays.
TEST_F(FileApi, DeleteRemovesFilesNotFolders) {
  put(folder / "d", "d");
  fs::create_directory(folder / "sub");
  EXPECT_TRUE(DeleteFileW(u"C:\\d"));
  EXPECT_FALSE(fs::exists(folder / "d"));
  EXPECT_FALSE(DeleteFileW(u"C:\\d"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(DeleteFileW(u"C:\\sub"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::exists(folder / "sub"));
}

// CREATE_NEW treats an existing file, a link to a file and a dangling link all as taken, so no
// file is written through a link and no link target is made. Asking CREATE_NEW for read-only
// access fails with ERROR_INVALID_PARAMETER.
TEST_F(FileApi, CreateNewMakesOnlyAFreshFileAndNeverFollowsALink) {
  const auto create_new = [](const char16_t* path, DWORD access = GENERIC_WRITE) {
    return CreateFileW(path, access, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE file = create_new(u"C:\\fresh.txt");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "new", 3, &written, nullptr));
  CloseHandle(file);
  EXPECT_EQ(contents(folder / "fresh.txt"), "new");

  put(folder / "target.txt", "kept");
  fs::create_symlink(folder / "target.txt", folder / "planted.txt");
  fs::create_symlink(folder / "nowhere.txt", folder / "dangling.txt");
  for (const char16_t* taken : {u"C:\\fresh.txt", u"C:\\planted.txt", u"C:\\dangling.txt"}) {
    EXPECT_EQ(create_new(taken), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  }
  EXPECT_EQ(contents(folder / "target.txt"), "kept");
  EXPECT_FALSE(fs::exists(folder / "nowhere.txt"));
  EXPECT_EQ(contents(folder / "fresh.txt"), "new");
  // Creating without the right to write is refused before anything is made.
  EXPECT_EQ(create_new(u"C:\\read-only.txt", GENERIC_READ), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(fs::exists(folder / "read-only.txt"));
}

// With FILE_FLAG_OPEN_REPARSE_POINT, CREATE_ALWAYS still makes or truncates a plain file. It
// refuses a symbolic link, whether the link resolves or dangles, with ERROR_STOPPED_ON_SYMLINK.
TEST_F(FileApi, WithoutFollowingALinkAFileIsCreatedOrTruncatedButALinkRefused) {
  const auto create_no_follow = [](const char16_t* path) {
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  };
  put(folder / "old.txt", "old contents");
  for (const char16_t* name : {u"C:\\new.txt", u"C:\\old.txt"}) {
    HANDLE file = create_no_follow(name);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "x", 1, &written, nullptr));
    CloseHandle(file);
  }
  EXPECT_EQ(contents(folder / "new.txt"), "x");
  EXPECT_EQ(contents(folder / "old.txt"), "x");

  put(folder / "target.txt", "kept");
  fs::create_symlink(folder / "target.txt", folder / "planted.txt");
  fs::create_symlink(folder / "nowhere.txt", folder / "dangling.txt");
  for (const char16_t* planted : {u"C:\\planted.txt", u"C:\\dangling.txt"}) {
    EXPECT_EQ(create_no_follow(planted), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_STOPPED_ON_SYMLINK);
  }
  EXPECT_EQ(contents(folder / "target.txt"), "kept");
  EXPECT_FALSE(fs::exists(folder / "nowhere.txt"));

  // The 128-character buffer holds the system text. An 8-character buffer is too small and an
  // unknown code has no text, so both calls return 0.
  WCHAR text[128] = {};
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  ASSERT_GT(FormatMessageW(flags, nullptr, ERROR_STOPPED_ON_SYMLINK, 0, text, 128, nullptr), 0u);
  EXPECT_EQ(std::u16string(text), u"The create operation stopped after reaching a symbolic link.");
  EXPECT_EQ(FormatMessageW(flags, nullptr, ERROR_STOPPED_ON_SYMLINK, 0, text, 8, nullptr), 0u);
  EXPECT_EQ(FormatMessageW(flags, nullptr, 99999, 0, text, 128, nullptr), 0u);
}

// The FIFO is made on the host with mkfifo, and GetFileType must tell it apart from a plain file.
// An invalid handle gives FILE_TYPE_UNKNOWN.
TEST_F(FileApi, PipesOpenWithoutWaitingAndTellTheirType) {
  put(folder / "plain.txt", "x");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const struct {
    const char16_t* path;
    DWORD type;
  } cases[] = {{u"C:\\plain.txt", FILE_TYPE_DISK}, {u"C:\\pipe", FILE_TYPE_PIPE}};
  for (const auto& c : cases) {
    // A pipe with nobody writing to it would hold a waiting open for ever.
    HANDLE file = open(c.path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(file), c.type);
    CloseHandle(file);
  }
  EXPECT_EQ(GetFileType(INVALID_HANDLE_VALUE), FILE_TYPE_UNKNOWN);
}

}  // namespace
