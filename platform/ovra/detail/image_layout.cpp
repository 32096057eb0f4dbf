/*
 * Derives every image size from width, height and depth, checking each product for overflow and
 * returning nothing at the first failure. row_bytes feeds compute_layout, which then counts tiles
 * and sizes the tile table against the fixed limits.
 */
#include "platform/ovra/detail/image_layout.h"

namespace Ovra::detail {
namespace {

template <typename T>
std::optional<T> checked_mul(T a, T b) {
  T r{};
  // __builtin_mul_overflow tells whether the exact product fits in T, so a wrapped value is never
  // returned.
  if (__builtin_mul_overflow(a, b, &r)) {
    return std::nullopt;
  }
  return r;
}

}  // namespace

std::optional<size_t> row_bytes(int64_t count, int32_t bits) {
  if (count < 0) {
    return std::nullopt;
  }
  const auto n = static_cast<uint64_t>(count);
  std::optional<uint64_t> bytes;
  switch (bits) {
    // One-bit rows round up to whole 32-bit words: 33 pixels give (33+31)/32*4 = 8 bytes.
    case 1: bytes = (n + 31) / 32 * 4; break;
    case 8: bytes = n; break;
    case 32: bytes = checked_mul<uint64_t>(n, 4); break;
    default: return std::nullopt;
  }
  // Where size_t is 32 bits wide, a 64-bit byte count that passed the multiply can still be too
  // large.
  if (!bytes || *bytes > SIZE_MAX) {
    return std::nullopt;
  }
  return static_cast<size_t>(*bytes);
}

std::optional<Image_Layout> compute_layout(int32_t width, int32_t height, int32_t bits,
                                           size_t tile_header_bytes) {
  if (width < 1 || height < 1) {
    return std::nullopt;
  }
  Image_Layout l;
  l.width = width;
  l.height = height;
  l.bits = bits;
  const auto row = row_bytes(width, bits);
  if (!row) {
    return std::nullopt;
  }
  l.row_bytes = *row;
  const auto dense = checked_mul<uint64_t>(l.row_bytes, static_cast<uint64_t>(height));
  if (!dense) {
    return std::nullopt;
  }
  l.dense_bytes = *dense;
  // Rounds up to whole tiles: a width of 33 gives (33+31)>>5 = 2 tiles across.
  l.tiles_across = (static_cast<size_t>(width) + tile_edge - 1) >> tile_shift;
  l.tiles_down = (static_cast<size_t>(height) + tile_edge - 1) >> tile_shift;
  const auto count = checked_mul(l.tiles_across, l.tiles_down);
  if (!count || *count > max_tile_count) {
    return std::nullopt;
  }
  l.tile_count = *count;
  // Checked even after the tile count passes, because a large header size can still push the table
  // past its own bound.
  const auto table = checked_mul(l.tile_count, tile_header_bytes);
  if (!table || *table > max_tile_table_bytes) {
    return std::nullopt;
  }
  l.tile_table_bytes = *table;
  return l;
}

}  // namespace Ovra::detail
