// The host's string: UTF-16 text that crosses the host interface.
#pragma once

#include <string>
#include <string_view>

#include "platform/corra/corra_api.h"
#include "platform/release/host_text.h"

class CORRA_API ZR_String {
 public:
  ZR_String() = default;
  // A null text is the empty string.
  ZR_String(const host_char* text);
  ZR_String(host_string_view text) : m_text(text) {}

  const host_char* c_str() const noexcept { return m_text.c_str(); }
  operator const host_char*() const noexcept { return m_text.c_str(); }
  host_string_view view() const noexcept { return m_text; }
  std::size_t length() const noexcept { return m_text.length(); }
  bool empty() const noexcept { return m_text.empty(); }
  void clear() noexcept { m_text.clear(); }

  ZR_String& operator+=(const ZR_String& more);
  ZR_String& operator+=(const host_char* more);
  ZR_String& operator+=(host_char more);

  bool operator==(const ZR_String& other) const noexcept { return m_text == other.m_text; }
  bool operator==(host_string_view other) const noexcept { return m_text == other; }
  bool operator==(const host_char* other) const noexcept;

  // For logs and the terminal; ill-formed UTF-16 becomes U+FFFD.
  std::string to_utf8() const;
  // Ill-formed UTF-8 becomes U+FFFD, one for each ill-formed sequence
  // (win::Utf8_Errors::replace_each_sequence).
  static ZR_String from_utf8(std::string_view text);

 private:
  host_string m_text;
};
