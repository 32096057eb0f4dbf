#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Ovra::detail {

// Tiles are square, 2^tile_shift pixels on a side; the tile size code of an image is this shift.
inline constexpr int32_t tile_shift = 5;
inline constexpr int32_t tile_edge = 1 << tile_shift;
inline constexpr int32_t tile_pixels = tile_edge * tile_edge;

// Every size derived from an image's dimensions. A 720 dpi page runs to billions of bytes, so
// they are all computed, overflow-checked, in compute_layout and nowhere else.
struct Image_Layout {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits = 0;  // 1, 8 or 32
  size_t tiles_across = 0;
  size_t tiles_down = 0;
  size_t tile_count = 0;
  size_t tile_table_bytes = 0;  // bytes of the per-tile headers
  size_t row_bytes = 0;         // bytes of one row as a row reader hands it on
  uint64_t dense_bytes = 0;     // row_bytes * height: what the image would take uncompressed
};

// The most tiles an image may have, and the largest tile table: 2^24 tiles of 32 x 32 pixels,
// about 17 gigapixels (a 914 mm roll 23 m long at 720 dpi), with a table of 256 MiB. The table
// bound holds on its own, whatever a tile header takes: a size that passes the tile count can
// still not claim more than that of address space up front.
inline constexpr size_t max_tile_count = size_t{1} << 24;
inline constexpr size_t max_tile_table_bytes = size_t{256} << 20;

// Nothing when a dimension is below 1, the image needs more than max_tile_count tiles or a tile
// table over max_tile_table_bytes, the depth is not 1, 8 or 32, or a size does not fit.
[[nodiscard]] std::optional<Image_Layout> compute_layout(int32_t width, int32_t height,
                                                         int32_t bits, size_t tile_header_bytes);

// Bytes of a row of count pixels of the given depth, as a row reader hands it on: one-bit rows
// are padded to whole 32-bit words. Nothing when it does not fit.
[[nodiscard]] std::optional<size_t> row_bytes(int64_t count, int32_t bits);

}  // namespace Ovra::detail
