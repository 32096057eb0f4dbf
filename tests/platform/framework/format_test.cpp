/*
 * Checks afx::format and CString. format matches each directive with the kind of its argument and
 * writes the text; the cases compare results with expected strings, and the death tests show that
 * a wrong kind, a count that differs, an unsupported directive or a trailing % ends the program
 * with a message naming it. CString cases cover empty and null construction, appending, comparison
 * and Format taking CString arguments.
 */
#include "platform/framework/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "host/host_text_utf8.h"
#include "platform/framework/c_string.h"
#include "platform/release/host_text.h"
#include "platform/win/text_encoding.h"

namespace {

TEST(Format, Directives) {
  const host_string name = HT("TARVO");
  const CString word(HT("word"));
  struct Case {
    host_string result;
    const host_char* expected;
  };
  const Case cases[] = {
      {afx::format(HT(" - by %s"), HT("TARVO")), HT(" - by TARVO")},
      {afx::format(HT("%d,%d,%d"), 2u, 10u, 0u), HT("2,10,0")},
      {afx::format(HT("%d"), INT_MIN), HT("-2147483648")},
      {afx::format(HT("%d"), INT64_MIN), HT("-9223372036854775808")},
      {afx::format(HT("%X"), std::uint32_t{0x04B00409}), HT("4B00409")},
      {afx::format(HT("%X,%X"), 0, 255), HT("0,FF")},
      {afx::format(HT("%X"), -1), HT("FFFFFFFF")},  // the value as an unsigned of its own width
      {afx::format(HT("%x"), std::uint64_t{0xABCDEF0123}), HT("abcdef0123")},
      {afx::format(HT("%u"), -1), HT("4294967295")},
      {afx::format(HT("100%% %s"), name), HT("100% TARVO")},
      {afx::format(HT("%s|%s"), word, static_cast<const host_char*>(nullptr)), HT("word|(null)")},
      {afx::format(HT("no directives")), HT("no directives")},
      {afx::format(HT("")), HT("")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.expected) << lindram::host::utf8_of(c.expected);
  }
}

TEST(FormatDeathTest, MisuseStopsTheProgram) {
  // Each call runs in a child process, which must die with output containing the given text.
  EXPECT_DEATH(afx::format(HT("%d"), HT("text")), "wrong kind");
  EXPECT_DEATH(afx::format(HT("%s"), 5), "wrong kind");
  EXPECT_DEATH(afx::format(HT("%d %d"), 5), "more directives");
  EXPECT_DEATH(afx::format(HT("%d"), 5, 6), "more arguments");
  EXPECT_DEATH(afx::format(HT("%f"), 5), "unsupported");
  EXPECT_DEATH(afx::format(HT("50%")), "ends in %");
}

TEST(CString, BasicsAndFormat) {
  CString empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetString()[0], HT('\0'));
  EXPECT_TRUE(CString(static_cast<const host_char*>(nullptr)).IsEmpty());

  CString text(HT("C:\\drivers"));
  text += HT('\\');
  text += CString(HT("en"));
  text += HT("\\");
  EXPECT_EQ(text, HT("C:\\drivers\\en\\"));
  // "C:\drivers" is 10 characters; "\", "en" and "\" bring it to 14.
  EXPECT_EQ(text.GetLength(), 14);
  const host_char* raw = text;
  EXPECT_EQ(host_string(raw), HT("C:\\drivers\\en\\"));
  EXPECT_TRUE(CString(HT("a")) < CString(HT("b")));
  // Comparison is case-sensitive.
  EXPECT_NE(CString(HT("a")), CString(HT("A")));
  EXPECT_EQ(CString(HT("x")) + HT("y") + CString(HT("z")), HT("xyz"));

  CString version;
  version.Format(HT("%d,%d,%d"), 2, 10, 0);
  EXPECT_EQ(version, HT("2,10,0"));
  CString suffix;
  // The format itself may be a CString, and a CString is accepted for %s.
  suffix.Format(CString(HT(" - by %s")), text);
  EXPECT_EQ(suffix, HT(" - by C:\\drivers\\en\\"));
}

}  // namespace
