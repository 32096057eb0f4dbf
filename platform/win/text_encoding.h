// Conversion between the UTF-16 text of the Windows shapes and UTF-8 (Linux file names, the
// terminal, text files). It is the system's conversion, as MultiByteToWideChar with CP_UTF8 is:
// every library that reads UTF-8 decodes it here, with the rule for ill-formed input that its
// own callers rely on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// What becomes of ill-formed UTF-8: a byte that starts no sequence, a sequence cut short (by the
// end of the text or by a byte that does not continue it), an overlong form, an encoded
// surrogate or a code point beyond U+10FFFF. Well-formed text decodes the same under each.
enum class Utf8_Errors {
  // Every byte that is not part of a well-formed sequence becomes one U+FFFD.
  replace_each_byte,
  // A lead byte and the continuation bytes read with it become one U+FFFD: a sequence cut short
  // ends before the byte that cut it, and a whole sequence with an ill-formed value is one.
  replace_each_sequence,
  // The text gives nothing, as MB_ERR_INVALID_CHARS makes the system's conversion fail.
  refuse,
};

// Nothing only under Utf8_Errors::refuse.
std::optional<std::u16string> decode_utf8(std::string_view bytes, Utf8_Errors errors);

// The length of the well-formed sequence that `bytes` starts with, or 0 when it starts with none
// (or is empty), by the rules decode_utf8 applies.
std::size_t utf8_sequence_length(std::string_view bytes);

// Unpaired surrogates become U+FFFD.
std::string to_utf8(std::u16string_view text);
// decode_utf8 with Utf8_Errors::replace_each_byte.
std::u16string to_utf16(std::string_view text);

}  // namespace win
