#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ovra/detail/tile.h"

namespace Ovra::detail {

// Decodes a run of pixels of one row of an 8- or 32-bit image, tile by tile, straight into the
// destination: the hot loop of row reading. Picks vector instructions when the processor has them.
class Row_Decoder {
 public:
  // The widest vectors the processor has, none while scalar decoding is asked for.
  enum class Vectors : uint8_t { none, ssse3, avx2 };

  Row_Decoder();
  // At most the given vectors, so that tests can compare every decoder on one processor.
  explicit Row_Decoder(Vectors vectors);

  [[nodiscard]] Vectors vectors() const { return m_vectors; }
  [[nodiscard]] static Vectors widest_vectors();

  // Pixels x .. x + count - 1 of row ly of the tile row `row_tiles` (tiles_across tiles).
  void read(const Tile* row_tiles, size_t tiles_across, uint32_t ly, uint32_t clear_value,
            int32_t x, int32_t count, uint32_t* out) const;
  void read(const Tile* row_tiles, size_t tiles_across, uint32_t ly, uint32_t clear_value,
            int32_t x, int32_t count, uint8_t* out) const;

  // Every pixel of a palette-coded tile, row by row.
  void decode_tile(const Tile& tile, uint32_t* out) const;
  void decode_tile(const Tile& tile, uint8_t* out) const;

 private:
  Vectors m_vectors;
};

}  // namespace Ovra::detail
