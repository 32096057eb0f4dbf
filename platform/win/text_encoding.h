// Conversion between the UTF-16 text of the Windows shapes and the UTF-8 of Linux file names.
// Malformed input (unpaired surrogates, bad UTF-8 sequences) becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace win {

std::string to_utf8(std::u16string_view text);
std::u16string to_utf16(std::string_view text);

}  // namespace win
