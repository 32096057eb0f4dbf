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

// A zero-terminated host text as wide text for one call; a null text stays null. In the wide
// releases it points at the text itself, so it must not outlive it.
class Wide_Text {
 public:
  explicit Wide_Text(const host_char* text);
  Wide_Text(const Wide_Text&) = delete;
  Wide_Text& operator=(const Wide_Text&) = delete;
  operator const char16_t*() const { return m_text; }  // NOLINT

 private:
#if LINDRAM_HOST_TEXT_BITS == 8
  std::u16string m_converted;
#endif
  const char16_t* m_text = nullptr;
};

}  // namespace win
