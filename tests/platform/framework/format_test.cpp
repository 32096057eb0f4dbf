#include "platform/framework/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "platform/framework/c_string.h"
#include "platform/win/text_encoding.h"

namespace {

TEST(Format, Directives) {
  const std::u16string name = u"TARVO";
  const CString word(u"word");
  struct Case {
    std::u16string result;
    const char16_t* expected;
  };
  const Case cases[] = {
      {afx::format(u" - by %s", u"TARVO"), u" - by TARVO"},
      {afx::format(u"%d,%d,%d", 2u, 10u, 0u), u"2,10,0"},
      {afx::format(u"%d", INT_MIN), u"-2147483648"},
      {afx::format(u"%d", INT64_MIN), u"-9223372036854775808"},
      {afx::format(u"%X", std::uint32_t{0x04B00409}), u"4B00409"},
      {afx::format(u"%X,%X", 0, 255), u"0,FF"},
      {afx::format(u"%X", -1), u"FFFFFFFF"},  // the value as an unsigned of its own width
      {afx::format(u"%x", std::uint64_t{0xABCDEF0123}), u"abcdef0123"},
      {afx::format(u"%u", -1), u"4294967295"},
      {afx::format(u"100%% %s", name), u"100% TARVO"},
      {afx::format(u"%s|%s", word, static_cast<const char16_t*>(nullptr)), u"word|(null)"},
      {afx::format(u"no directives"), u"no directives"},
      {afx::format(u""), u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.expected) << win::to_utf8(c.expected);
  }
}

TEST(FormatDeathTest, MisuseStopsTheProgram) {
  EXPECT_DEATH(afx::format(u"%d", u"text"), "wrong kind");
  EXPECT_DEATH(afx::format(u"%s", 5), "wrong kind");
  EXPECT_DEATH(afx::format(u"%d %d", 5), "more directives");
  EXPECT_DEATH(afx::format(u"%d", 5, 6), "more arguments");
  EXPECT_DEATH(afx::format(u"%f", 5), "unsupported");
  EXPECT_DEATH(afx::format(u"50%"), "ends in %");
}

TEST(CString, BasicsAndFormat) {
  CString empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetString()[0], u'\0');
  EXPECT_TRUE(CString(static_cast<const WCHAR*>(nullptr)).IsEmpty());

  CString text(u"C:\\drivers");
  text += u'\\';
  text += CString(u"en");
  text += u"\\";
  EXPECT_EQ(text, u"C:\\drivers\\en\\");
  EXPECT_EQ(text.GetLength(), 14);
  const WCHAR* raw = text;
  EXPECT_EQ(std::u16string(raw), u"C:\\drivers\\en\\");
  EXPECT_TRUE(CString(u"a") < CString(u"b"));
  EXPECT_NE(CString(u"a"), CString(u"A"));
  EXPECT_EQ(CString(u"x") + u"y" + CString(u"z"), u"xyz");

  CString version;
  version.Format(u"%d,%d,%d", 2, 10, 0);
  EXPECT_EQ(version, u"2,10,0");
  CString suffix;
  suffix.Format(CString(u" - by %s"), text);
  EXPECT_EQ(suffix, u" - by C:\\drivers\\en\\");
}

}  // namespace
