// Host texts (8-bit in code page 1252 in host generation 8, UTF-16 after) and the UTF-16 of
// the Windows shapes. In the wide releases both are the same text; in generation 8 the
// conversion is the system's code page 1252 one, both ways, a character the code page lacks
// becoming '?'.
#pragma once

#include <string>
#include <string_view>

#include "platform/release/host_text.h"

namespace win {

std::u16string wide_text(host_string_view text);
host_string host_text(std::u16string_view text);

// A zero-terminated host text as wide text; a null text stays null.
class Wide_Text {
 public:
  explicit Wide_Text(const host_char* text);
  operator const char16_t*() const { return m_null ? nullptr : m_text.c_str(); }  // NOLINT
  const std::u16string& str() const { return m_text; }

 private:
  std::u16string m_text;
  bool m_null = false;
};

}  // namespace win
