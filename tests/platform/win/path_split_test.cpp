/*
 * Checks `_wsplitpath_s`, which splits a path into drive, folder, name and extension fields, and
 * `_wmakepath_s`, which joins them. Every field is sized by the caller. Too small a field fails
 * with `ERANGE` and inconsistent arguments with `EINVAL`, each leaving the outputs empty. The last
 * test shows that the two calls round-trip a path.
 */
#include "platform/win/path_split.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/win/text_encoding.h"

namespace {

struct SplitCase {
  const char16_t* path;
  const char16_t* drive;
  const char16_t* dir;
  const char16_t* fname;
  const char16_t* ext;
};

// The extension is taken from the last dot after the last separator. A name that is only a
// dot-prefixed word is all extension, and a trailing separator leaves name and extension empty.
constexpr SplitCase split_cases[] = {
    {u"C:\\drivers\\tarvo_vk42r63r_en15_32_12.vrd", u"C:", u"\\drivers\\",
     u"tarvo_vk42r63r_en15_32_12", u".vrd"},
    {u"c:/a/b/file.DRC", u"c:", u"/a/b/", u"file", u".DRC"},
    {u"x", u"", u"", u"x", u""},
    {u"", u"", u"", u"", u""},
    {u"C:name.ext", u"C:", u"", u"name", u".ext"},
    {u"a\\b.c\\d", u"", u"a\\b.c\\", u"d", u""},  // a dot in a folder is no extension
    {u"dir\\archive.tar.gz", u"", u"dir\\", u"archive.tar", u".gz"},
    {u"\\.profile", u"", u"\\", u"", u".profile"},
    {u"C:\\folder\\", u"C:", u"\\folder\\", u"", u""},
    {u"mixed/sep\\last.x", u"", u"mixed/sep\\", u"last", u".x"},
};

TEST(PathSplit, SplitsIntoDriveDirNameAndExtension) {
  for (const SplitCase& c : split_cases) {
    SCOPED_TRACE(win::to_utf8(c.path));
    // The drive field needs 3: two characters plus the terminator.
    char16_t drive[3], dir[256], fname[256], ext[256];
    ASSERT_EQ(_wsplitpath_s(c.path, drive, 3, dir, 256, fname, 256, ext, 256), 0);
    EXPECT_EQ(std::u16string(drive), c.drive);
    EXPECT_EQ(std::u16string(dir), c.dir);
    EXPECT_EQ(std::u16string(fname), c.fname);
    EXPECT_EQ(std::u16string(ext), c.ext);
  }
}

TEST(PathSplit, UnwantedFieldsMayBeNull) {
  char16_t fname[16];
  // A null field with size 0 is simply not filled.
  EXPECT_EQ(_wsplitpath_s(u"C:\\a\\name.txt", nullptr, 0, nullptr, 0, fname, 16, nullptr, 0), 0);
  EXPECT_EQ(std::u16string(fname), u"name");
}

TEST(PathSplit, FieldTooSmallFailsAndEmptiesEveryField) {
  // Exact fit first, then one character short, per field.
  char16_t drive[3] = u"?", dir[8] = u"?", fname[8] = u"?", ext[8] = u"?";
  EXPECT_EQ(_wsplitpath_s(u"C:\\abcde\\abcdefg.abcdef", drive, 3, dir, 8, fname, 8, ext, 8), 0);
  EXPECT_EQ(std::u16string(fname), u"abcdefg");

  const char16_t* too_long[] = {u"C:\\abcdef\\x.y", u"C:\\a\\abcdefgh.y", u"C:\\a\\x.abcdefg"};
  for (const char16_t* path : too_long) {
    SCOPED_TRACE(win::to_utf8(path));
    // On `ERANGE` every field is emptied, including the ones that would have fit.
    EXPECT_EQ(_wsplitpath_s(path, drive, 3, dir, 8, fname, 8, ext, 8), ERANGE);
    EXPECT_EQ(drive[0], u'\0');
    EXPECT_EQ(dir[0], u'\0');
    EXPECT_EQ(fname[0], u'\0');
    EXPECT_EQ(ext[0], u'\0');
  }
  char16_t small_drive[2];
  // A drive buffer of 2 cannot hold "C:" and its NUL.
  EXPECT_EQ(_wsplitpath_s(u"C:x", small_drive, 2, nullptr, 0, nullptr, 0, nullptr, 0), ERANGE);
}

TEST(PathSplit, InconsistentArgumentsAreInvalid) {
  char16_t fname[8] = u"?";
  // A null path is invalid, and the output field is still emptied.
  EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, nullptr, 0, fname, 8, nullptr, 0), EINVAL);
  EXPECT_EQ(fname[0], u'\0');
  // A null field with a nonzero size, or a real field with size 0, is inconsistent.
  EXPECT_EQ(_wsplitpath_s(u"a", nullptr, 3, nullptr, 0, fname, 8, nullptr, 0), EINVAL);
  EXPECT_EQ(_wsplitpath_s(u"a", nullptr, 0, nullptr, 0, fname, 0, nullptr, 0), EINVAL);
}

struct MakeCase {
  const char16_t* drive;
  const char16_t* dir;
  const char16_t* fname;
  const char16_t* ext;
  const char16_t* expected;
};

// A folder without a trailing separator gets '\', an extension without a dot gets '.', a lone
// drive letter gets ':', and null or empty parts add nothing.
constexpr MakeCase make_cases[] = {
    {u"C:", u"\\drivers\\en", u"tarvoRes", u"dll", u"C:\\drivers\\en\\tarvoRes.dll"},
    {u"C:", u"\\drivers\\", u"tarvoRes", u".dll", u"C:\\drivers\\tarvoRes.dll"},
    {u"C", u"/a/", u"b", nullptr, u"C:/a/b"},
    {nullptr, nullptr, u"name", u"", u"name"},
    {u"", u"dir", nullptr, u"ext", u"dir\\.ext"},
    {nullptr, nullptr, nullptr, nullptr, u""},
};

TEST(PathMake, JoinsWithSeparatorAndDotWhereMissing) {
  for (const MakeCase& c : make_cases) {
    SCOPED_TRACE(win::to_utf8(c.expected));
    char16_t path[260];
    ASSERT_EQ(_wmakepath_s(path, 260, c.drive, c.dir, c.fname, c.ext), 0);
    EXPECT_EQ(std::u16string(path), c.expected);
  }
}

TEST(PathMake, TooSmallFailsWithEmptyResultAndNoOverflow) {
  // "C:\a\b.c" is 8 characters: 9 fits exactly, 8 does not.
  char16_t path[12];
  std::fill(std::begin(path), std::end(path), u'#');
  EXPECT_EQ(_wmakepath_s(path, 9, u"C:", u"\\a", u"b", u"c"), 0);
  EXPECT_EQ(std::u16string(path), u"C:\\a\\b.c");
  std::fill(std::begin(path), std::end(path), u'#');
  EXPECT_EQ(_wmakepath_s(path, 8, u"C:", u"\\a", u"b", u"c"), ERANGE);
  EXPECT_EQ(path[0], u'\0');
  // Index 8 still holds '#', so a size of 8 wrote nothing past index 7.
  EXPECT_EQ(path[8], u'#');
  // A size of 0 or a null buffer is invalid.
  EXPECT_EQ(_wmakepath_s(path, 0, u"C:", nullptr, nullptr, nullptr), EINVAL);
  EXPECT_EQ(_wmakepath_s(nullptr, 8, u"C:", nullptr, nullptr, nullptr), EINVAL);
}

TEST(PathMake, RebuildsWhatSplitTook) {
  const char16_t* path = u"C:\\stage\\drivers\\tarvo_vk42r63r_en15_32_12.vrd";
  char16_t drive[3], dir[256], fname[256], ext[256], joined[260];
  ASSERT_EQ(_wsplitpath_s(path, drive, 3, dir, 256, fname, 256, ext, 256), 0);
  ASSERT_EQ(_wmakepath_s(joined, 260, drive, dir, fname, ext), 0);
  EXPECT_EQ(std::u16string(joined), path);
}

}  // namespace
