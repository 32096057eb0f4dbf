/*
 * Tests the Windows-1252 conversion in both directions: WideCharToMultiByte for encoding, with its
 * sizes, replacement flag and error codes, and code_page_1252_text and code_page_1252_character
 * for decoding. to_1252 makes the usual two calls, one to size the output including the terminator
 * and one to fill it. The last test sends all 256 bytes through decoding and back again, so the
 * two directions must agree on every byte.
 */
#include "platform/win/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/win/last_error.h"

namespace {

std::string to_1252(const std::u16string& text, BOOL* used_default = nullptr) {
  // A length of -1 makes the size include the terminator, which is dropped after the copy.
  const int size = WideCharToMultiByte(CP_1252, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  EXPECT_EQ(
      WideCharToMultiByte(CP_1252, 0, text.c_str(), -1, out.data(), size, nullptr, used_default),
      size);
  out.pop_back();  // the terminator
  return out;
}

TEST(CodePage1252, Characters) {
  struct Case {
    std::u16string text;
    std::string bytes;
    bool replaced;
  };
  const Case cases[] = {
      {u"", "", false},
      {u"Plan A-1", "Plan A-1", false},
      {u"\u00A0\u00E9\u00FF", "\xA0\xE9\xFF", false},
      {u"\u20AC\u201A\u0178\u017E", "\x80\x82\x9F\x9E", false},
      {u"\u0081\u008D\u009D", "\x81\x8D\x9D", false},  // unassigned bytes map their controls
      {u"\u0080\u0100\u56FE", "???", true},
      {u"a\U0001F600b", "a?b", true},  // one replacement for the pair
      {u"\xD800z", "?z", true},        // an unpaired surrogate
  };
  for (const Case& c : cases) {
    // Starts TRUE, so a FALSE afterwards shows that the call wrote the flag.
    BOOL replaced = TRUE;
    EXPECT_EQ(to_1252(c.text, &replaced), c.bytes);
    EXPECT_EQ(replaced != FALSE, c.replaced);
  }
}

TEST(CodePage1252, SizesAndFailures) {
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(WideCharToMultiByte(CP_1252, 0, u"abc", 3, out, 4, nullptr, nullptr), 3)
      << "an explicit length has no terminator";
  EXPECT_EQ(std::string(out, 4), "abcx");

  // Four bytes cannot hold "abcd" and its terminator, so the call fails as a whole rather than
  // cutting the text.
  EXPECT_EQ(WideCharToMultiByte(CP_1252, 0, u"abcd", -1, out, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  // A default character given by the caller replaces a character the code page lacks.
  const char dash = '-';
  EXPECT_EQ(WideCharToMultiByte(CP_1252, 0, u"\u0100", 1, out, 4, &dash, nullptr), 1);
  EXPECT_EQ(out[0], '-');

  // Code page 65001 (UTF-8) is refused here as an invalid parameter.
  EXPECT_EQ(WideCharToMultiByte(65001, 0, u"a", 1, out, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A null source and a zero length both fail with 0.
  EXPECT_EQ(WideCharToMultiByte(CP_1252, 0, nullptr, 1, out, 4, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_1252, 0, u"a", 0, out, 4, nullptr, nullptr), 0);
}

// Every byte decodes to the character the code page gives it, which the system's conversion turns
// back into the same byte: the two directions hold one table.
TEST(CodePage1252, EveryByteDecodesToACharacterThatEncodesBackToIt) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::u16string text = code_page_1252_text(bytes);
  ASSERT_EQ(text.size(), 256u);
  const std::pair<unsigned char, char16_t> samples[] = {
      {0x00, u'\0'},     {0x41, u'A'},      {0x7F, u'\u007F'}, {0x80, u'\u20AC'},
      {0x81, u'\u0081'}, {0x8A, u'\u0160'}, {0x9D, u'\u009D'}, {0x9F, u'\u0178'},
      {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
  };
  for (const auto& [byte, character] : samples) {
    EXPECT_EQ(text[byte], character) << "byte " << int{byte};
    EXPECT_EQ(code_page_1252_character(byte), character) << "byte " << int{byte};
  }
  std::string back(256, '\0');
  // TRUE beforehand, so FALSE afterwards shows that no byte needed a replacement.
  BOOL replaced = TRUE;
  EXPECT_EQ(WideCharToMultiByte(CP_1252, 0, text.data(), 256, back.data(), 256, nullptr, &replaced),
            256);
  EXPECT_EQ(back, bytes);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(code_page_1252_text(""), u"");
}

}  // namespace
