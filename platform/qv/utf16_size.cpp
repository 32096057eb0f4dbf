#include "platform/qv/utf16_size.h"

#include <limits>

namespace qv {

std::optional<int> utf16_bytes_with_terminator(std::size_t length) {
  constexpr auto max = static_cast<std::size_t>(std::numeric_limits<int>::max());
  if (length >= max / sizeof(char16_t)) return std::nullopt;
  return static_cast<int>((length + 1) * sizeof(char16_t));
}

}  // namespace qv
