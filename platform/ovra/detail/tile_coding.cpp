/*
 * Widens packed palette indices from 1 or 2 bits to 2 or 4 bits through two 256-entry tables built
 * at compile time; widen_indices sends each source byte through the table to two output bytes.
 */
#include "platform/ovra/detail/tile_coding.h"

#include <array>
#include <bit>
#include <cstring>

namespace Ovra::detail {
namespace {

// Doubles the index bits of a tile's indices: every source byte becomes two bytes.
constexpr std::array<uint16_t, 256> make_widening(uint32_t bits) {
  std::array<uint16_t, 256> table{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t wide = 0;
    for (uint32_t j = 0; j < 8 / bits; ++j) {
      // Field j of b moves from bit j*bits to bit j*bits*2, its upper half zero; for bits 1, b = 5
      // gives 17.
      wide |= ((b >> (j * bits)) & ((1u << bits) - 1u)) << (j * bits * 2);
    }
    table[b] = static_cast<uint16_t>(wide);
  }
  return table;
}

constexpr auto widen_from_1 = make_widening(1);
constexpr auto widen_from_2 = make_widening(2);

}  // namespace

void widen_indices(const uint32_t* from, uint32_t from_bits, uint32_t* to, size_t words) {
  static_assert(std::endian::native == std::endian::little, "index words are widened as bytes");
  const auto& table = from_bits == 1 ? widen_from_1 : widen_from_2;
  const auto* source = reinterpret_cast<const uint8_t*>(from);
  auto* target = reinterpret_cast<uint8_t*>(to);
  for (size_t k = 0; k < words * 4; ++k) {
    const uint16_t wide = table[source[k]];
    std::memcpy(target + 2 * k, &wide, sizeof wide);
  }
}

}  // namespace Ovra::detail
