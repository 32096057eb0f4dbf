/*
 * Decodes UTF-8 byte by byte into UTF-16. ASCII passes through unchanged, lead bytes are looked up
 * in the table, and code points above U+FFFF become surrogate pairs.
 */
#include "platform/qv/utf8_decoder.h"

#include <cstdint>

namespace qv {

namespace {

struct Lead {
  unsigned char min;
  unsigned char max;
  int continuation_bytes;
  char32_t lowest;  // smallest code point of this length, to refuse overlong forms
};

// 0xC2 rather than 0xC0 rejects overlong two-byte leads, and 0xF4 caps leads of four-byte
// sequences.
constexpr Lead leads[] = {
    {0xC2, 0xDF, 1, 0x80},
    {0xE0, 0xEF, 2, 0x800},
    {0xF0, 0xF4, 3, 0x10000},
};

const Lead* lead_of(unsigned char byte) {
  for (const Lead& lead : leads) {
    if (byte >= lead.min && byte <= lead.max) return &lead;
  }
  return nullptr;
}

void append_utf16(std::u16string& out, char32_t code_point) {
  if (code_point < 0x10000) {
    out.push_back(static_cast<char16_t>(code_point));
    return;
  }
  // Example: U+1F600 gives offset 0xF600, so 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
  const char32_t offset = code_point - 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

}  // namespace

std::optional<std::u16string> decode_utf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    const Lead* lead = lead_of(byte);
    if (lead == nullptr) return std::nullopt;
    const auto count = static_cast<std::size_t>(lead->continuation_bytes);
    // Since i < size, the subtraction cannot wrap; it counts the bytes left after the lead.
    if (bytes.size() - i - 1 < count) return std::nullopt;
    // Keeps the lead's payload bits. For E2 82 AC the mask is 0x0F, giving 2, then 0x82, then
    // 0x20AC.
    char32_t code_point = byte & (0x7Fu >> (count + 1));
    for (std::size_t k = 1; k <= count; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code_point = (code_point << 6) | (next & 0x3Fu);
    }
    // Catches both overlong longer forms, such as E0 80 80, and F4 leads above U+10FFFF, such as
    // F4 90 80 80.
    if (code_point < lead->lowest || code_point > 0x10FFFF) return std::nullopt;
    if (code_point >= 0xD800 && code_point <= 0xDFFF) return std::nullopt;
    append_utf16(out, code_point);
    i += count + 1;
  }
  return out;
}

}  // namespace qv
