/*
 * Converts between host text and UTF-16: through code page 1252 each way in the 8-bit build, by
 * plain copy otherwise.
 */
#include "platform/win/host_text_conversion.h"

#include "platform/win/code_page.h"

namespace win {

std::u16string wide_text(host_string_view text) {
#if LINDRAM_HOST_TEXT_BITS == 8
  return code_page_1252_text(text);
#else
  return std::u16string(text);
#endif
}

host_string host_text(std::u16string_view text) {
#if LINDRAM_HOST_TEXT_BITS == 8
  // One byte per wide unit is reserved, then cut to the count written, or to empty when the
  // conversion fails.
  host_string narrow(text.size(), '\0');
  if (text.empty()) return narrow;
  const int written =
      WideCharToMultiByte(CP_1252, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                          static_cast<int>(narrow.size()), nullptr, nullptr);
  narrow.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return narrow;
#else
  return host_string(text);
#endif
}

Wide_Text::Wide_Text(const host_char* text) {
#if LINDRAM_HOST_TEXT_BITS == 8
  // A null text leaves m_text null; otherwise it points into the converted copy this object owns.
  if (text == nullptr) return;
  m_converted = wide_text(text);
  m_text = m_converted.c_str();
#else
  m_text = text;
#endif
}

}  // namespace win
