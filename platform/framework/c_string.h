// The framework's string, in the host text type (8-bit in host generation 8, UTF-16 after).
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <utility>

#include "platform/framework/format.h"
#include "platform/release/host_text.h"
#include "platform/win/types.h"

class CString {
 public:
  CString() = default;
  CString(const host_char* text)
      : text_(text != nullptr ? text : HT("")) {}        // NOLINT: as the framework
  CString(host_string_view text) : text_(text) {}        // NOLINT
  CString(host_string text) : text_(std::move(text)) {}  // NOLINT

  const host_char* GetString() const { return text_.c_str(); }
  operator const host_char*() const { return text_.c_str(); }  // NOLINT: as the framework
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  host_char GetAt(int index) const { return text_.at(static_cast<std::size_t>(index)); }

  CString& operator+=(const CString& other) {
    text_ += other.text_;
    return *this;
  }
  CString& operator+=(const host_char* text) {
    if (text != nullptr) text_ += text;
    return *this;
  }
  CString& operator+=(host_char c) {
    text_ += c;
    return *this;
  }
  friend CString operator+(CString left, const CString& right) { return left += right; }
  friend CString operator+(CString left, const host_char* right) { return left += right; }
  friend CString operator+(const host_char* left, const CString& right) {
    return CString(left) += right;
  }

  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, const host_char* b) {
    return a.text_ == (b ? b : HT(""));
  }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
    return a.text_.compare(b.text_) <=> 0;
  }
  int Compare(const host_char* other) const {
    return text_.compare(other != nullptr ? other : HT(""));
  }

  // Replaces the text by the formatted arguments (see format.h for the forms and the checks).
  template <typename... Args>
  void Format(const host_char* format_text, const Args&... args) {
    text_ = afx::format(format_text != nullptr ? format_text : HT(""), args...);
  }

  // Loads a string table entry from the current resource module, then from the other modules of
  // the framework's resource chain; false (text unchanged) when none has it.
  bool LoadString(UINT id);

  const host_string& str() const { return text_; }

 private:
  host_string text_;
};
