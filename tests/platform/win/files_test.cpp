/*
 * Checks that `_wfopen` opens files by Windows path on the temporary drive C:, whatever the drive
 * letter's case or the separator. It also checks that a failed open returns null and sets `errno`
 * to the value the C runtime uses for that kind of failure.
 */
#include "platform/win/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/win/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

using lindram::test::TempFolder;

TEST(Files, OpenByWindowsPathForWritingAndReading) {
  TempFolder c;
  std::FILE* out = _wfopen(u"C:\\data.txt", u"wt");
  ASSERT_NE(out, nullptr);
  std::fputs("line\r\n", out);
  std::fclose(out);
  // Lower-case drive and forward slashes name the same file as "C:\data.txt", and "a+b" appends to
  // it.
  std::FILE* append = _wfopen(u"c:/data.txt", u"a+b");
  ASSERT_NE(append, nullptr);
  std::fputs("more", append);
  std::fclose(append);

  // Read back through the folder's host path in binary, so the bytes on disk are compared as they
  // are.
  std::ifstream in(c.path() / "data.txt", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "line\r\nmore");  // text mode does not translate here

  std::FILE* read = _wfopen(u"C:\\data.txt", u"r");
  ASSERT_NE(read, nullptr);
  std::fclose(read);
}

TEST(Files, FailuresSetErrno) {
  TempFolder c;
  c.write_file(u"folder\\inside.txt", "x");
  struct Case {
    const char16_t* path;
    const char16_t* mode;
    int error;
  };
  // A folder opened for reading gives `EACCES` and an unmapped drive `ENOENT`. Empty, unknown,
  // doubled or trailing-junk modes all give `EINVAL`.
  const Case cases[] = {
      {u"C:\\missing.txt", u"r", ENOENT},  {u"C:\\folder", u"r", EACCES},
      {u"Q:\\unmapped.txt", u"r", ENOENT}, {u"C:\\x.txt", u"", EINVAL},
      {u"C:\\x.txt", u"x", EINVAL},        {u"C:\\x.txt", u"rbb", EINVAL},
      {u"C:\\x.txt", u"wz", EINVAL},
  };
  for (const Case& c_ : cases) {
    SCOPED_TRACE(win::to_utf8(c_.path) + " " + win::to_utf8(c_.mode));
    // Cleared before each call so the check sees only what this `_wfopen` set.
    errno = 0;
    EXPECT_EQ(_wfopen(c_.path, c_.mode), nullptr);
    EXPECT_EQ(errno, c_.error);
  }
  // A null path fails. `errno` is not checked for this case.
  EXPECT_EQ(_wfopen(nullptr, u"r"), nullptr);
}

}  // namespace
