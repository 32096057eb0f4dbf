/*
 * Converts a character count to bytes with terminator. For example, 5 characters of 2 bytes give
 * 12; a count whose size would overflow int gives nothing.
 */
#include "platform/qv/utf16_size.h"

#include <limits>
#include "platform/release/host_text.h"

namespace qv {

std::optional<int> utf16_bytes_with_terminator(std::size_t length) {
  constexpr auto max = static_cast<std::size_t>(std::numeric_limits<int>::max());
  if (length >= max / sizeof(host_char)) return std::nullopt;
  return static_cast<int>((length + 1) * sizeof(host_char));
}

}  // namespace qv
