#include "platform/win/text_encoding.h"

#include <algorithm>
#include <iterator>

namespace win {
namespace {

constexpr char32_t replacement = 0xFFFD;

// The bytes that start a sequence, by its length; the lowest code point of each length refuses
// overlong forms. Continuation bytes (0x80 to 0xBF) and 0xF8 to 0xFF start none. 0xC0, 0xC1 and
// 0xF5 to 0xF7 start sequences whose value is always ill-formed, so that a sequence rule reads
// their continuation bytes with them.
struct Lead {
  unsigned char mask;
  unsigned char bits;
  std::size_t length;
  char32_t lowest;
};
constexpr Lead leads[] = {
    {0x80, 0x00, 1, 0},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

// The first sequence of a text: its code point, or none when it is ill-formed; and the bytes
// read for it (up to, not including, a byte that cuts it short).
struct Sequence {
  std::optional<char32_t> code_point;
  std::size_t length;
};

Sequence first_sequence(std::string_view bytes) {
  const auto first = static_cast<unsigned char>(bytes.front());
  const auto lead = std::find_if(std::begin(leads), std::end(leads),
                                 [first](const Lead& l) { return (first & l.mask) == l.bits; });
  if (lead == std::end(leads)) return {std::nullopt, 1};
  char32_t c = first & static_cast<unsigned char>(~lead->mask);
  for (std::size_t read = 1; read < lead->length; ++read) {
    if (read == bytes.size()) return {std::nullopt, read};
    const auto next = static_cast<unsigned char>(bytes[read]);
    if ((next & 0xC0) != 0x80) return {std::nullopt, read};
    c = (c << 6) | (next & 0x3Fu);
  }
  if (c < lead->lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return {std::nullopt, lead->length};
  }
  return {c, lead->length};
}

void append_utf8(std::string& out, char32_t c) {
  const auto byte = [](char32_t v) { return static_cast<char>(static_cast<unsigned char>(v)); };
  if (c < 0x80) {
    out += byte(c);
  } else if (c < 0x800) {
    out += byte(0xC0 | (c >> 6));
    out += byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += byte(0xE0 | (c >> 12));
    out += byte(0x80 | ((c >> 6) & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  } else {
    out += byte(0xF0 | (c >> 18));
    out += byte(0x80 | ((c >> 12) & 0x3F));
    out += byte(0x80 | ((c >> 6) & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  }
}

void append_utf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

}  // namespace

std::optional<std::u16string> decode_utf8(std::string_view bytes, Utf8_Errors errors) {
  std::u16string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const Sequence sequence = first_sequence(bytes);
    if (sequence.code_point) {
      append_utf16(out, *sequence.code_point);
      bytes.remove_prefix(sequence.length);
      continue;
    }
    if (errors == Utf8_Errors::refuse) return std::nullopt;
    append_utf16(out, replacement);
    bytes.remove_prefix(errors == Utf8_Errors::replace_each_byte ? 1 : sequence.length);
  }
  return out;
}

std::size_t utf8_sequence_length(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const Sequence sequence = first_sequence(bytes);
  return sequence.code_point ? sequence.length : 0;
}

std::string to_utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      append_utf8(out, replacement);
    } else {
      append_utf8(out, unit);
    }
  }
  return out;
}

std::u16string to_utf16(std::string_view text) {
  return *decode_utf8(text, Utf8_Errors::replace_each_byte);
}

}  // namespace win
