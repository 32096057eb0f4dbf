#include "host/shown_text.h"

#include <cstdint>

namespace lindram::host {
namespace {

// The length of the well-formed UTF-8 character at the start of `text` (the forms of RFC 3629),
// or 0 when its first byte begins none.
std::size_t character_length(std::string_view text) {
  const auto byte = [&text](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80;   // the second byte's range, which rules out over-long forms,
  std::uint8_t high = 0xBF;  // surrogates and code points past U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t at = 2; at < length; ++at) {
    if (byte(at) < 0x80 || byte(at) > 0xBF) return 0;
  }
  return length;
}

void append_escaped(std::string& out, std::string_view bytes) {
  constexpr char digits[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
  }
}

}  // namespace

std::string shown_text(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  for (std::size_t at = 0; at < word.size();) {
    const std::string_view rest = word.substr(at);
    const std::size_t length = character_length(rest);
    const auto lead = static_cast<std::uint8_t>(rest[0]);
    const bool control =
        lead < 0x20 || lead == 0x7F ||
        (length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(rest[1]) <= 0x9F);
    if (length == 0) {
      append_escaped(out, rest.substr(0, 1));  // the next byte may begin a character
      ++at;
    } else if (control) {
      append_escaped(out, rest.substr(0, length));
      at += length;
    } else {
      out += rest.substr(0, length);
      at += length;
    }
  }
  return out;
}

}  // namespace lindram::host
