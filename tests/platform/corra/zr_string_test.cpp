#include "platform/corra/zr_string.h"

#include <gtest/gtest.h>

#include <string>
#include "platform/release/host_text.h"

namespace {

TEST(ZR_String, NullTextIsEmpty) {
  ZR_String text(static_cast<const host_char*>(nullptr));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.length(), 0u);
  EXPECT_EQ(text.c_str()[0], HT('\0'));
  EXPECT_TRUE(text == static_cast<const host_char*>(nullptr));
}

TEST(ZR_String, CopiesAndAppends) {
  host_char source[] = HT("Lindram");
  ZR_String text(source);
  source[0] = HT('X');
  EXPECT_TRUE(text == HT("Lindram"));

  text += HT(" host");
  text += ZR_String(HT("!"));
  text += static_cast<const host_char*>(nullptr);
  EXPECT_TRUE(text == HT("Lindram host!"));
  EXPECT_EQ(text.length(), 13u);
  const host_char* raw = text;
  EXPECT_EQ(host_string(raw), HT("Lindram host!"));

  text.clear();
  EXPECT_TRUE(text.empty());
}

TEST(ZR_String, Utf8RoundTrip) {
  struct Case {
    const char* name;
    host_string wide;
    std::string utf8;
  };
  const Case cases[] = {
      {"ascii", HT("plot.DRC"), "plot.DRC"},
      {"two bytes", HT("Gr\u00FC\u00DFe"),
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"three bytes", HT("\u65E5\u672C"), "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"surrogate pair", HT("\U0001F5A8"), "\xF0\x9F\x96\xA8"},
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
    host_string wide;
  };
  const Case cases[] = {
      {"stray continuation",
       "a\x80"
       "b",
       HT("a\uFFFDb")},
      {"truncated sequence", "a\xE6\x97", HT("a\uFFFD")},
      {"overlong form", "\xC0\xAF", HT("\uFFFD")},
      {"encoded surrogate", "\xED\xA0\x80", HT("\uFFFD")},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", HT("\uFFFD")},
      {"lead before ascii",
       "\xC3"
       "A",
       HT("\uFFFDA")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ZR_String::from_utf8(c.utf8) == c.wide);
  }
  const host_char lone_high[] = {HT('a'), 0xD800, HT('b'), 0};
  EXPECT_EQ(ZR_String(lone_high).to_utf8(),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
