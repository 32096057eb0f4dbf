/*
 * Parses a 32-bit signed decimal by hand: whitespace and the sign are skipped, then digits are
 * added up in 64 bits with a range check after each one.
 */
#include "settings/decimal_value.h"

#include <limits>

namespace lindram::settings {
namespace {

constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<std::int32_t> ReadDecimalValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulated as a magnitude up to 2^31, the magnitude of the smallest value.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Checking after each digit keeps the 64-bit sum far from overflow, however long the run of
    // digits is.
    if (magnitude > limit) return std::nullopt;
  }
  // 2147483648 fits only as a negative: "-2147483648" is accepted, "2147483648" is refused.
  if (!negative && magnitude == limit) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace lindram::settings
