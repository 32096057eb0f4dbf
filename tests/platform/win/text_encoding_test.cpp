/*
 * Table-driven test of win::decode_utf8 under each of its three Utf8_Errors rules, and of
 * win::to_utf16, whose last check shows that it decodes as replace_each_byte does. Each case gives
 * the text expected under each rule. Well-formed input is the same under all three rules, while
 * refuse gives nullopt for any ill-formed input.
 */
#include "platform/win/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using win::Utf8_Errors;

// Each kind of UTF-8 under the three rules for ill-formed input. Well-formed text decodes the
// same under every rule, so its cases give one text for all three.
TEST(TextEncoding, DecodesUtf8UnderEachRule) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string each_byte;
    std::u16string each_sequence;
    std::optional<std::u16string> refused;  // what Utf8_Errors::refuse gives
  };
  // The replacement character, concatenated below to build the expected texts.
  const std::u16string fffd = u"\uFFFD";
  // Ill-formed cases differ only in how many U+FFFD they give. For "overlong three bytes" (E0 80
  // AF), replace_each_byte gives three, one per byte, and replace_each_sequence gives one for the
  // whole run. For "cut short by another lead" (E2 82 E2 82 AC), the first E2 82 becomes one or
  // two U+FFFD, and E2 82 AC still decodes to U+20AC. For "byte that starts nothing" (F8 FF), both
  // rules give two, because neither byte begins a sequence.
  const Case cases[] = {
      {"empty", "", u"", u"", u""},
      {"ascii, control characters included", std::string("a\0\x7F", 3),
       std::u16string(u"a\0\x7F", 3), std::u16string(u"a\0\x7F", 3), std::u16string(u"a\0\x7F", 3)},
      {"shortest and longest of two bytes", "\xC2\x80\xDF\xBF", u"\u0080\u07FF", u"\u0080\u07FF",
       u"\u0080\u07FF"},
      {"three bytes around the surrogates", "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
       u"\u0800\uD7FF\uE000\uFFFF", u"\u0800\uD7FF\uE000\uFFFF", u"\u0800\uD7FF\uE000\uFFFF"},
      {"four bytes, a surrogate pair each", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       u"\U00010000\U0010FFFF", u"\U00010000\U0010FFFF", u"\U00010000\U0010FFFF"},
      {"stray continuation", "a\x80z", u"a\uFFFDz", u"a\uFFFDz", std::nullopt},
      {"byte that starts nothing", "\xF8\xFF", fffd + fffd, fffd + fffd, std::nullopt},
      {"overlong two bytes", "\xC0\xAF", fffd + fffd, fffd, std::nullopt},
      {"overlong three bytes", "\xE0\x80\xAF", fffd + fffd + fffd, fffd, std::nullopt},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", fffd + fffd + fffd + fffd, fffd, std::nullopt},
      {"encoded surrogate", "\xED\xA0\x80z", fffd + fffd + fffd + u"z", fffd + u"z", std::nullopt},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd, fffd, std::nullopt},
      {"lead beyond U+10FFFF", "\xF5\x80\x80\x80", fffd + fffd + fffd + fffd, fffd, std::nullopt},
      {"cut short by the end", "a\xE6\x97", u"a" + fffd + fffd, u"a" + fffd, std::nullopt},
      {"cut short by ascii", "\xE6\x97z", fffd + fffd + u"z", fffd + u"z", std::nullopt},
      {"cut short by another lead", "\xE2\x82\xE2\x82\xAC", fffd + fffd + u"\u20AC",
       fffd + u"\u20AC", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(win::decode_utf8(c.bytes, Utf8_Errors::replace_each_byte), c.each_byte);
    EXPECT_EQ(win::decode_utf8(c.bytes, Utf8_Errors::replace_each_sequence), c.each_sequence);
    EXPECT_EQ(win::decode_utf8(c.bytes, Utf8_Errors::refuse), c.refused);
    // to_utf16 takes no rule, so it is held to the each_byte text.
    EXPECT_EQ(win::to_utf16(c.bytes), c.each_byte);
  }
}

}  // namespace
