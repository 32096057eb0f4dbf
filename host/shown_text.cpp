/*
 * Copies a word for display one UTF-8 sequence at a time, as utf8_sequence_length measures it.
 * Printable sequences are copied unchanged. A control, or a byte that starts no sequence (length
 * 0), goes through append_escaped as \xNN.
 */
#include "host/shown_text.h"

#include <cstdint>

#include "platform/win/text_encoding.h"

namespace lindram::host {
namespace {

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
    const std::size_t length = win::utf8_sequence_length(rest);
    const auto lead = static_cast<std::uint8_t>(rest[0]);
    // Bytes below 0x20 and 0x7F are one-byte controls. A lead of 0xC2 followed by 0x80 to 0x9F
    // encodes U+0080 to U+009F.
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
