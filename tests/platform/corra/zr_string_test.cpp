/*
 * Tests ZR_String's handling of a null pointer, copying, appending, clearing, and conversion to
 * and from UTF-8. The conversion cases build their host text with win::host_text, so what they
 * expect depends on whether the release rules keep texts in a code page. In that mode a character
 * outside the code page is already '?' before to_utf8 sees it. Ill-formed UTF-8 and a lone
 * surrogate are expected to come out as U+FFFD.
 */
#include "platform/corra/zr_string.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "tests/support/release_rules.h"

namespace {

TEST(ZR_String, NullTextIsEmpty) {
  // The cast picks the pointer constructor; null must give an empty string whose c_str() still
  // points at a terminator and which compares equal to null.
  ZR_String text(static_cast<const host_char*>(nullptr));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.length(), 0u);
  EXPECT_EQ(text.c_str()[0], HT('\0'));
  EXPECT_TRUE(text == static_cast<const host_char*>(nullptr));
}

TEST(ZR_String, CopiesAndAppends) {
  host_char source[] = HT("Lindram");
  ZR_String text(source);
  // Overwriting the source after construction checks that the string keeps its own copy, not a
  // pointer into the caller's buffer.
  source[0] = HT('X');
  EXPECT_TRUE(text == HT("Lindram"));

  text += HT(" host");
  text += ZR_String(HT("!"));
  text += static_cast<const host_char*>(nullptr);
  EXPECT_TRUE(text == HT("Lindram host!"));
  // 7 + 5 + 1 characters; the null append added none.
  EXPECT_EQ(text.length(), 13u);
  const host_char* raw = text;
  EXPECT_EQ(host_string(raw), HT("Lindram host!"));

  text.clear();
  EXPECT_TRUE(text.empty());
}

// Texts go through the host's text type: in code page 1252 a character the code page lacks is
// '?' before it ever reaches UTF-8.
TEST(ZR_String, Utf8RoundTrip) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string utf8;
    std::string utf8_in_code_page;
  };
  const Case cases[] = {
      {"ascii", u"plot.DRC", "plot.DRC", "plot.DRC"},
      {"two bytes", u"Gr\u00FC\u00DFe",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"euro sign", u"\u20AC", "\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"three bytes", u"\u65E5\u672C", "\xE6\x97\xA5\xE6\x9C\xAC", "??"},
      {"surrogate pair", u"\U0001F5A8", "\xF0\x9F\x96\xA8", "?"},
  };
  const bool code_page = lindram::test::release_rules().code_page_texts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const host_string text = win::host_text(c.text);
    // In code-page mode each lost character becomes one '?': two for the "three bytes" case and
    // one for the whole surrogate pair. from_utf8 must still reproduce the same host text.
    EXPECT_EQ(ZR_String(text).to_utf8(), code_page ? c.utf8_in_code_page : c.utf8);
    EXPECT_TRUE(ZR_String::from_utf8(c.utf8) == text);
  }
}

TEST(ZR_String, IllFormedTextBecomesReplacementCharacters) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string text;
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
    // Each ill-formed sequence gives a single U+FFFD, and a well-formed byte after it, such as the
    // 'A' after a bare lead byte, is kept.
    EXPECT_TRUE(ZR_String::from_utf8(c.utf8) == win::host_text(c.text));
  }
  // A lone surrogate exists only in wide host texts.
  if (!lindram::test::release_rules().code_page_texts) {
    const char16_t lone_high[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(ZR_String(win::host_text(lone_high)).to_utf8(),
              "a\xEF\xBF\xBD"
              "b");
  }
}

}  // namespace
