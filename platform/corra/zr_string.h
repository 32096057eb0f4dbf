// The host's string: UTF-16 text that crosses the host interface.
#pragma once

#include <string>
#include <string_view>

#include "platform/corra/corra_api.h"

class CORRA_API ZR_String {
 public:
  ZR_String() = default;
  // A null text is the empty string.
  ZR_String(const char16_t* text);
  ZR_String(std::u16string_view text) : m_text(text) {}

  const char16_t* c_str() const noexcept { return m_text.c_str(); }
  operator const char16_t*() const noexcept { return m_text.c_str(); }
  std::u16string_view view() const noexcept { return m_text; }
  std::size_t length() const noexcept { return m_text.length(); }
  bool empty() const noexcept { return m_text.empty(); }
  void clear() noexcept { m_text.clear(); }

  ZR_String& operator+=(const ZR_String& more);
  ZR_String& operator+=(const char16_t* more);
  ZR_String& operator+=(char16_t more);

  bool operator==(const ZR_String& other) const noexcept { return m_text == other.m_text; }
  bool operator==(std::u16string_view other) const noexcept { return m_text == other; }
  bool operator==(const char16_t* other) const noexcept;

  // For logs and the terminal; ill-formed UTF-16 becomes U+FFFD.
  std::string to_utf8() const;
  // Ill-formed UTF-8 becomes U+FFFD.
  static ZR_String from_utf8(std::string_view text);

 private:
  std::u16string m_text;
};
