#include "platform/corra/zr_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZR_String, NullTextIsEmpty) {
  ZR_String text(static_cast<const char16_t*>(nullptr));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.length(), 0u);
  EXPECT_EQ(text.c_str()[0], u'\0');
  EXPECT_TRUE(text == static_cast<const char16_t*>(nullptr));
}

TEST(ZR_String, CopiesAndAppends) {
  char16_t source[] = u"Lindram";
  ZR_String text(source);
  source[0] = u'X';
  EXPECT_TRUE(text == u"Lindram");

  text += u" host";
  text += ZR_String(u"!");
  text += static_cast<const char16_t*>(nullptr);
  EXPECT_TRUE(text == u"Lindram host!");
  EXPECT_EQ(text.length(), 13u);
  const char16_t* raw = text;
  EXPECT_EQ(std::u16string(raw), u"Lindram host!");

  text.clear();
  EXPECT_TRUE(text.empty());
}

TEST(ZR_String, Utf8RoundTrip) {
  struct Case {
    const char* name;
    std::u16string wide;
    std::string utf8;
  };
  const Case cases[] = {
      {"ascii", u"plot.DRC", "plot.DRC"},
      {"two bytes", u"Gr\u00FC\u00DFe",
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"three bytes", u"\u65E5\u672C", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"surrogate pair", u"\U0001F5A8", "\xF0\x9F\x96\xA8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZR_String(c.wide).to_utf8(), c.utf8);
    EXPECT_TRUE(ZR_String::from_utf8(c.utf8) == c.wide);
  }
}

TEST(ZR_String, IllFormedTextBecomesReplacementCharacters) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string wide;
  };
  const Case cases[] = {
      {"stray continuation",
       "a\x80"
       "b",
       u"a\uFFFDb"},
      {"truncated sequence", "a\xE6\x97", u"a\uFFFD"},
      {"overlong form", "\xC0\xAF", u"\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"lead before ascii",
       "\xC3"
       "A",
       u"\uFFFDA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ZR_String::from_utf8(c.utf8) == c.wide);
  }
  const char16_t lone_high[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(ZR_String(lone_high).to_utf8(),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
