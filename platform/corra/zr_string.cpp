/*
 * Stores host text in its own string and appends to it and compares it, treating a null pointer as
 * the empty string. Conversion to and from UTF-8 goes through the Windows text helpers.
 */
#include "platform/corra/zr_string.h"

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/text_encoding.h"

ZR_String::ZR_String(const host_char* text) {
  if (text != nullptr) m_text = text;
}

ZR_String& ZR_String::operator+=(const ZR_String& more) {
  m_text += more.m_text;
  return *this;
}

ZR_String& ZR_String::operator+=(const host_char* more) {
  if (more != nullptr) m_text += more;
  return *this;
}

ZR_String& ZR_String::operator+=(host_char more) {
  m_text.push_back(more);
  return *this;
}

// A null pointer equals only an empty string.
bool ZR_String::operator==(const host_char* other) const noexcept {
  return other == nullptr ? m_text.empty() : m_text == other;
}

// Converts the host text to wide text before encoding it as UTF-8.
std::string ZR_String::to_utf8() const { return win::to_utf8(win::wide_text(m_text)); }

ZR_String ZR_String::from_utf8(std::string_view text) {
  // The decoder is asked to replace each ill-formed sequence, and its result is dereferenced
  // without a check.
  return ZR_String(
      win::host_text(*win::decode_utf8(text, win::Utf8_Errors::replace_each_sequence)));
}
