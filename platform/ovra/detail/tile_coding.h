#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/detail/slab_arena.h"
#include "platform/ovra/detail/tile.h"

namespace Ovra::detail {

// How a tile's slab codes its pixels, and nothing about when a tile changes its storage (see
// Tile_Writer): the layout of a palette-coded slab (palette, row map, row slots), the index words
// of one tile row, and the bits of a one-bit full tile. Writers, readers and the row decoder all
// go through these, so that one layout is written down once. They are inline because they are
// the inner steps of every write and read of a tile row.

// Colours a palette holds at most.
inline constexpr uint32_t palette_most = 16;

// Row map entries of a palette-coded tile: the row's slot, marked shared_row when another row
// names the same slot, or background_row.
inline constexpr uint8_t background_row = 0xFF;
inline constexpr uint8_t shared_row = 0x20;
inline constexpr uint8_t slot_mask = 0x1F;

// The palette-coded kind of `bits` index bits (1, 2 or 4).
constexpr Tile_Kind index_kind(uint32_t bits) {
  switch (bits) {
    case 1: return Tile_Kind::index1;
    case 2: return Tile_Kind::index2;
    default: return Tile_Kind::index4;
  }
}

// Bytes of a palette-coded slab that hold something: palette, row map and slots.
constexpr size_t used_bytes(uint32_t bits, uint32_t capacity) {
  return row_slots_offset(bits) + size_t{row_slots(capacity)} * bits * 4;
}

// Palette of a palette-coded tile, its row map (one entry a tile row) and its row slots (index_bits
// words each).
inline uint32_t* tile_palette(const Tile& tile) { return static_cast<uint32_t*>(tile.data); }
inline uint8_t* tile_rows(const Tile& tile) {
  return static_cast<uint8_t*>(tile.data) + row_map_offset(index_bits(tile.kind));
}
inline uint32_t* tile_slots(const Tile& tile) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(tile.data) +
                                     row_slots_offset(index_bits(tile.kind)));
}

// The index words of tile row ly of a palette-coded tile; null for a background row.
inline const uint32_t* row_words(const Tile& tile, uint32_t ly) {
  const uint8_t entry = tile_rows(tile)[ly];
  if (entry == background_row) {
    return nullptr;
  }
  return tile_slots(tile) + (entry & slot_mask) * index_bits(tile.kind);
}

// Two tile rows of `bits` index words each are equal: a few word compares, where a library
// call would cost more than the comparison.
inline bool same_words(const uint32_t* a, const uint32_t* b, uint32_t bits) {
  uint32_t differ = a[0] ^ b[0];
  for (uint32_t k = 1; k < bits; ++k) {
    differ |= a[k] ^ b[k];
  }
  return differ == 0;
}

// Index of pixel lx in the index words of one tile row.
inline void set_index(uint32_t* words, uint32_t bits, uint32_t lx, uint32_t index) {
  const uint32_t position = lx * bits;
  const uint32_t shift = position & 31;
  const uint32_t mask = ((1u << bits) - 1u) << shift;
  uint32_t& word = words[position >> 5];
  word = (word & ~mask) | (index << shift);
}

inline uint32_t get_index(const uint32_t* words, uint32_t bits, uint32_t lx) {
  const uint32_t position = lx * bits;
  return (words[position >> 5] >> (position & 31)) & ((1u << bits) - 1u);
}

// The index words of a tile row all of one index.
inline uint32_t index_pattern(uint32_t bits, uint32_t index) {
  return index * (0xFFFFFFFFu / ((1u << bits) - 1u));
}

// Sets n pixels from lx on to one index, a word at a time.
inline void fill_indices(uint32_t* words, uint32_t bits, uint32_t lx, uint32_t n, uint32_t index) {
  const uint32_t pattern = index_pattern(bits, index);
  const uint32_t first = lx * bits;
  const uint32_t end = (lx + n) * bits;
  for (uint32_t w = first >> 5; w * 32 < end; ++w) {
    const uint32_t from = std::max(first, w * 32) - w * 32;
    const uint32_t to = std::min(end, w * 32 + 32) - w * 32;
    const uint32_t mask =
        (to == 32 ? 0xFFFFFFFFu : (1u << to) - 1u) & ~(from == 0 ? 0u : (1u << from) - 1u);
    words[w] = (words[w] & ~mask) | (pattern & mask);
  }
}

// Packs whole tile rows of indices, one a byte, into index words: `rows` times `bits` words.
template <uint32_t Bits>
void pack_rows(uint32_t* words, const uint8_t* indices, uint32_t rows) {
  constexpr uint32_t per_word = 32 / Bits;
  for (uint32_t w = 0; w < rows * Bits; ++w, indices += per_word) {
    uint32_t word = 0;
    for (uint32_t k = 0; k < per_word; ++k) {
      word |= uint32_t{indices[k]} << (k * Bits);
    }
    words[w] = word;
  }
}

inline void pack_rows(uint32_t* words, uint32_t bits, const uint8_t* indices, uint32_t rows) {
  switch (bits) {
    case 1: pack_rows<1>(words, indices, rows); break;
    case 2: pack_rows<2>(words, indices, rows); break;
    default: pack_rows<4>(words, indices, rows); break;
  }
}

// Stores n indices from pixel lx on into the index words of one tile row.
inline void store_indices(uint32_t* words, uint32_t bits, uint32_t lx, uint32_t n,
                          const uint8_t* indices) {
  if (lx == 0 && n == uint32_t{tile_edge}) {
    pack_rows(words, bits, indices, 1);
    return;
  }
  for (uint32_t i = 0; i < n; ++i) {
    set_index(words, bits, lx + i, indices[i]);
  }
}

// Doubles the index bits (1 or 2) of `words` index words: every source byte becomes two bytes.
void widen_indices(const uint32_t* from, uint32_t from_bits, uint32_t* to, size_t words);

// One-bit full tiles keep each row as four bytes, the first pixel in the top bit of the first
// byte, which is also how rows are handed on.
inline void set_bit(uint8_t* rows, uint32_t lx, uint32_t ly, uint32_t bit) {
  uint8_t& byte = rows[ly * (tile_edge / 8) + (lx >> 3)];
  const auto mask = static_cast<uint8_t>(0x80u >> (lx & 7));
  byte = static_cast<uint8_t>(bit != 0 ? byte | mask : byte & ~mask);
}

inline uint32_t get_bit(const uint8_t* rows, uint32_t lx, uint32_t ly) {
  return (uint32_t{rows[ly * (tile_edge / 8) + (lx >> 3)]} >> (7 - (lx & 7))) & 1u;
}

}  // namespace Ovra::detail
