#pragma once

#include <cstdint>

namespace Ovra::detail {

// The bits a pixel of the given depth keeps; a depth of 32 or more keeps all.
constexpr uint32_t pixel_mask(int32_t bits) {
  return bits <= 0 ? 0u : bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

}  // namespace Ovra::detail
