// The one printf-style formatter of the framework, for the forms the driver uses:
// %d (signed decimal), %u, %X and %x (hexadecimal of the value as an unsigned of its own width,
// so -1 as an int gives FFFFFFFF), %s (wide text; null reads "(null)") and %%.
//
// Arguments are typed values, not varargs: a directive whose argument has the wrong kind, a
// missing or surplus argument, or an unknown directive is a programmer error and stops the
// program with a message naming the format.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include "platform/release/host_text.h"

namespace afx {

class FormatArg {
 public:
  enum class Kind { integer, text };

  template <std::integral T>
  FormatArg(T value)  // NOLINT(google-explicit-constructor): built from each argument
      : kind_(Kind::integer),
        integer_(static_cast<std::int64_t>(value)),
        width_bits_(sizeof(T) * 8 > 32 ? 64 : 32) {
    static_assert(sizeof(T) <= 8);
  }
  FormatArg(const host_char* text)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::text),
        text_(text != nullptr ? host_string_view(text) : host_string_view()),
        null_text_(text == nullptr) {}
  FormatArg(host_string_view text) : kind_(Kind::text), text_(text) {}    // NOLINT
  FormatArg(const host_string& text) : kind_(Kind::text), text_(text) {}  // NOLINT

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return integer_; }
  // The value as the unsigned type of the argument's own width.
  std::uint64_t bits() const;
  host_string_view text() const { return text_; }
  bool null_text() const { return null_text_; }

 private:
  Kind kind_;
  std::int64_t integer_ = 0;
  unsigned width_bits_ = 32;
  host_string_view text_;
  bool null_text_ = false;
};

host_string format(host_string_view format_text, std::span<const FormatArg> args);

template <typename... Args>
host_string format(host_string_view format_text, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return format(format_text, std::span<const FormatArg>(list));
}

}  // namespace afx
