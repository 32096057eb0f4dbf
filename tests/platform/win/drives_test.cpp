/*
 * Tests the translation between Windows paths and Linux paths. While a TempFolder is alive it maps
 * a drive letter (C: by default) to its own folder, and Z: maps to the Linux root. Windows paths
 * are normalised, clamped at the drive's root, and resolved against existing names without regard
 * to letter case. Linux paths come back on the mapped drive whose folder holds them most deeply,
 * with Z: as the fallback. The UTF-8 and UTF-16 converters used for these names put U+FFFD in
 * place of malformed input.
 */
#include "platform/win/drives.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/win/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

using lindram::test::TempFolder;

// The rows cover mixed separators, a trailing separator, a bare drive, "." and "..", doubled
// separators and the Z: root mapping. A letter with no mapping, or a character that is not a
// letter, gives nullopt.
TEST(Drives, WindowsPathsMapIntoTheDriveFolder) {
  TempFolder c;
  const std::string root = c.path().string();
  struct Case {
    const char16_t* windows;
    std::optional<std::string> linux;
  };
  const Case cases[] = {
      {u"C:\\drivers\\en\\file.DRC", root + "/drivers/en/file.DRC"},
      {u"c:/drivers/en/", root + "/drivers/en"},
      {u"C:\\", root},
      {u"C:", root},
      {u"C:\\a\\.\\b\\..\\c", root + "/a/c"},
      {u"C:\\..\\..\\etc\\passwd", root + "/etc/passwd"},  // never above the drive's root
      {u"C:\\a\\\\b", root + "/a/b"},
      {u"Z:\\etc\\hosts", std::string("/etc/hosts")},
      {u"z:", std::string("/")},
      {u"Q:\\unmapped", std::nullopt},
      {u"1:\\x", std::nullopt},
  };
  // Named c_ because c is already the TempFolder.
  for (const Case& c_ : cases) {
    SCOPED_TRACE(win::to_utf8(c_.windows));
    EXPECT_EQ(win::to_linux_path(c_.windows), c_.linux);
  }
  // A name with an embedded terminator would name another file on Linux.
  EXPECT_EQ(win::to_linux_path(std::u16string_view(u"C:\\a\0b", 6)), std::nullopt);
}

// Existing folders and files are matched without regard to case, while a component that does not
// exist keeps the case it was written in. Among names differing only in case, an exact match wins.
// Otherwise the first in byte order wins: for "dUP", "DUP" sorts before "Dup" and "dup" because
// 'U' (0x55) is below 'u' (0x75).
TEST(Drives, NamesAreFoundWithoutRegardToLetterCase) {
  TempFolder c;
  const std::filesystem::path root = c.path();
  std::filesystem::create_directories(root / "Users" / "Someone" / "Docs");
  std::ofstream(root / "Users" / "Someone" / "Docs" / "Plan.TXT") << "x";
  std::filesystem::create_directories(root / "\xC3\x84pfel");  // Äpfel
  for (const char* name : {"dup", "Dup", "DUP"}) std::filesystem::create_directories(root / name);
  struct Case {
    const char16_t* windows;
    std::filesystem::path linux;
  };
  const Case cases[] = {
      {u"c:\\users\\someone\\docs\\plan.txt", root / "Users/Someone/Docs/Plan.TXT"},
      {u"C:\\Users\\Someone\\Docs\\Plan.TXT", root / "Users/Someone/Docs/Plan.TXT"},
      // A new name keeps its case, under folders found in any case.
      {u"C:\\USERS\\someone\\New.txt", root / "Users/Someone/New.txt"},
      {u"C:\\users\\Missing\\Sub\\f.txt", root / "Users/Missing/Sub/f.txt"},
      {u"C:\\\u00E4PFEL\\x", root / "\xC3\x84pfel/x"},
      // Of several that differ only in case the name as written wins, else the first in bytes.
      {u"C:\\Dup", root / "Dup"},
      {u"C:\\dUP", root / "DUP"},
  };
  for (const Case& c_ : cases) {
    SCOPED_TRACE(win::to_utf8(c_.windows));
    EXPECT_EQ(win::to_linux_path(c_.windows), c_.linux.string());
  }
}

// A path with no drive joins the current folder, and a path starting with a backslash goes to the
// root of that folder's drive, here C:. The previous folder is restored right after the two calls,
// before the checks and before the TempFolder's cleanup.
TEST(Drives, PathsWithoutDriveAreRelativeToTheCurrentFolder) {
  TempFolder c;
  const auto previous = std::filesystem::current_path();
  std::filesystem::create_directories(c.path() / "work");
  std::filesystem::current_path(c.path() / "work");
  const auto relative = win::to_linux_path(u"sub\\file.txt");
  const auto rooted = win::to_linux_path(u"\\top.txt");
  std::filesystem::current_path(previous);
  EXPECT_EQ(relative, (c.path() / "work/sub/file.txt").string());
  EXPECT_EQ(rooted, (c.path() / "top.txt").string());
}

// D: is mapped to a folder nested inside C:'s folder. A path under it therefore comes back as D:\f
// rather than C:\nested\f, and anything outside both mapped folders comes back on Z:.
TEST(Drives, LinuxPathsComeBackOnTheDeepestMappedDrive) {
  TempFolder c;
  std::filesystem::create_directories(c.path() / "nested");
  TempFolder d('D');
  win::map_drive('d', c.path() / "nested");
  struct Case {
    std::filesystem::path linux;
    const char16_t* windows;
  };
  const Case cases[] = {
      {c.path() / "drivers" / "x.vrd", u"C:\\drivers\\x.vrd"},
      {c.path(), u"C:\\"},
      {c.path() / "nested" / "f", u"D:\\f"},
      {"/etc/hosts", u"Z:\\etc\\hosts"},
      {"/", u"Z:\\"},
  };
  for (const Case& c_ : cases) {
    SCOPED_TRACE(c_.linux.string());
    EXPECT_EQ(win::to_windows_path(c_.linux), c_.windows);
  }
}

// Shows that the TempFolder mapping ends with its scope. It also shows that an unmapped Z: stops
// resolving Windows paths, yet still names Linux paths. Z: is mapped back to "/" so later tests
// find it.
TEST(Drives, FixtureRestoresThePreviousMapping) {
  const auto before = win::drive_folder('C');
  {
    TempFolder c;
    EXPECT_EQ(win::drive_folder('c'), c.path());
  }
  EXPECT_EQ(win::drive_folder('C'), before);
  win::unmap_drive('Z');
  EXPECT_EQ(win::to_linux_path(u"Z:\\etc"), std::nullopt);
  EXPECT_EQ(win::to_windows_path("/etc"), u"Z:\\etc");  // Z: stays the fallback name
  win::map_drive('Z', "/");
}

// The round trip includes a character beyond U+FFFF. A lone surrogate becomes U+FFFD, whose UTF-8
// bytes are EF BF BD. A cut sequence gives one U+FFFD, while an overlong form or an encoded
// surrogate gives one per byte.
TEST(TextEncoding, RoundTripAndMalformedInput) {
  const std::u16string text = u"Pl\u00F6t \u6587\U0001F5A8";
  EXPECT_EQ(win::to_utf16(win::to_utf8(text)), text);
  EXPECT_EQ(win::to_utf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(win::to_utf16("a\xC3"), u"a\uFFFD");                    // cut sequence
  EXPECT_EQ(win::to_utf16("\xC0\xAF"), u"\uFFFD\uFFFD");            // overlong
  EXPECT_EQ(win::to_utf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
}

}  // namespace
