#include "host/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace lindram::host {
namespace {

TEST(ShownText, ShowsPrintableUtf8AsItIsAndEveryOtherByteAsHex) {
  struct Case {
    std::string word;
    const char* shown;
  };
  const Case cases[] = {
      {"", ""},
      {"plan 2.drw", "plan 2.drw"},
      // Printable characters of every length: é, €, 𝄞, and the last code point, U+10FFFF.
      {"\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E \xF4\x8F\xBF\xBF",
       "\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E \xF4\x8F\xBF\xBF"},
      // C0 (the tab and a zero byte among them), DEL, C1 from U+0080 to U+009F; U+00A0 is text.
      {std::string("a\0b\t\x1B[2J\x7F", 9), "a\\x00b\\x09\\x1B[2J\\x7F"},
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9F\xC2\xA0"},
      // A byte that begins nothing, and stray continuation bytes.
      {"bad\xFFname.drw", "bad\\xFFname.drw"},
      {"\x80\xBF"
       "a\xF8\xFE",
       "\\x80\\xBFa\\xF8\\xFE"},
      // Over-long forms of '/' and of U+0000, U+07FF, U+FFFF.
      {"\xC0\xAF\xC1\x80", "\\xC0\\xAF\\xC1\\x80"},
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"\xE0\x9F\xBF", "\\xE0\\x9F\\xBF"},
      {"\xF0\x8F\xBF\xBF", "\\xF0\\x8F\\xBF\\xBF"},
      // Surrogates, and code points past U+10FFFF.
      {"\xED\xA0\x80\xED\xBF\xBF", "\\xED\\xA0\\x80\\xED\\xBF\\xBF"},
      {"\xED\x9F\xBF", "\xED\x9F\xBF"},  // U+D7FF, just below them
      {"\xF4\x90\x80\x80\xF5\x80\x80\x80", "\\xF4\\x90\\x80\\x80\\xF5\\x80\\x80\\x80"},
      // Sequences cut short, by the end or by the next character, which is shown as it is.
      {"\xE2\x82", "\\xE2\\x82"},
      {"\xF0\x9D\x84z", "\\xF0\\x9D\\x84z"},
      {"\xC3\xC3\xA9", "\\xC3\xC3\xA9"},
      {"\xE2\x82\xC2\x85", "\\xE2\\x82\\xC2\\x85"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(shown_text(c.word), c.shown);
  }
}

}  // namespace
}  // namespace lindram::host
