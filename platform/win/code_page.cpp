/*
 * Converts between UTF-16 and Windows code page 1252: values below 0x80 and from 0xA0 to 0xFF map
 * to the same number, and only bytes 0x80 to 0x9F go through the table. WideCharToMultiByte walks
 * the input once, mapping each unit through to_1252 and counting bytes, which serves both the
 * size-only query and the real conversion.
 */
#include "platform/win/code_page.h"

#include <array>
#include <optional>

#include "platform/win/last_error.h"

namespace {

// The characters of bytes 0x80 to 0x9F, where the code page differs from Latin-1: printable
// characters, and 0 where the byte is unassigned and maps the control character of the same
// number.
constexpr std::array<char16_t, 32> kCharacters80To9F = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Answers the byte for c, or nothing when the code page lacks it; a table slot holding 0 matches
// its own control character, so those bytes round-trip with code_page_1252_character.
std::optional<unsigned char> to_1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kCharacters80To9F.size(); ++i) {
    const char16_t mapped =
        kCharacters80To9F[i] != 0 ? kCharacters80To9F[i] : static_cast<char16_t>(0x80 + i);
    if (mapped == c) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

char16_t code_page_1252_character(unsigned char byte) {
  // Outside 0x80 to 0x9F the byte is its own code point, e.g. 0xE9 gives U+00E9.
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char16_t mapped = kCharacters80To9F[byte - 0x80];
  return mapped != 0 ? mapped : static_cast<char16_t>(byte);
}

std::u16string code_page_1252_text(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (const char c : bytes) text += code_page_1252_character(static_cast<unsigned char>(c));
  return text;
}

int WideCharToMultiByte(UINT code_page, DWORD, const WCHAR* text, int length, char* out,
                        int out_size, const char* default_char, BOOL* used_default) {
  if (code_page != CP_1252 || text == nullptr || length < -1 || length == 0 || out_size < 0 ||
      (out_size > 0 && out == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t count = 0;
  if (length == -1) {
    while (text[count] != u'\0') ++count;
    // The terminator is counted, so it is converted and written like any other character.
    ++count;
  } else {
    count = static_cast<std::size_t>(length);
  }
  const char replacement = default_char != nullptr ? *default_char : '?';
  if (used_default != nullptr) *used_default = FALSE;

  int written = 0;
  // E.g. "a", U+00E9 and a surrogate pair with length 4 give 'a', 0xE9 and one replacement: 3
  // bytes, with *used_default TRUE.
  for (std::size_t i = 0; i < count; ++i) {
    char byte;
    if (const auto mapped = to_1252(text[i])) {
      byte = static_cast<char>(*mapped);
    } else {
      // A surrogate pair is one character and gets one replacement.
      if (is_high_surrogate(text[i]) && i + 1 < count && is_low_surrogate(text[i + 1])) ++i;
      byte = replacement;
      if (used_default != nullptr) *used_default = TRUE;
    }
    // With out_size 0 nothing is written and written only counts, which gives the size needed.
    if (out_size > 0) {
      if (written == out_size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
      }
      out[written] = byte;
    }
    ++written;
  }
  SetLastError(ERROR_SUCCESS);
  return written;
}
