#include "platform/ovra/image_context.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/ovra/detail/pixel_mask.h"
#include "platform/ovra/detail/tile_store.h"

namespace Ovra {

using detail::tile_edge;

ImageContext::ImageContext(detail::Tile_Store& store)
    : m_store(&store),
      m_depth_mask(detail::pixel_mask(store.layout().bits)),
      m_width(store.layout().width),
      m_height(store.layout().height) {
  m_store->attach(this);
}

ImageContext::~ImageContext() {
  if (m_store != nullptr) {
    m_store->detach(this);
  }
}

void ImageContext::cut_loose() {
  forget_tile();
  m_store = nullptr;
}

void ImageContext::forget_tile() {
  m_hand.kind = Kind::nothing;
  m_spare.kind = Kind::nothing;
}

void ImageContext::put1(int32_t x, int32_t y, uint32_t bit) {
  store(x, y, bit & 1u & m_depth_mask);
}

void ImageContext::put8(int32_t x, int32_t y, uint32_t value) {
  store(x, y, value & 0xFFu & m_depth_mask);
}

void ImageContext::put32(int32_t x, int32_t y, uint32_t value) {
  store(x, y, value & m_depth_mask);
}

bool ImageContext::give_slot(Hand& hand, uint32_t ly) {
  detail::Tile& tile = *hand.tile;
  auto* slots = static_cast<uint32_t*>(hand.pixels);
  const uint32_t bits = hand.index_bits;
  // The row given a slot before, just above this one, is finished: if it repeats the row above
  // it (a steep line), it names that row's slot, and its own is given again at once.
  if (hand.given_row > 0 && static_cast<uint32_t>(hand.given_row) + 1 == ly) {
    const auto row = static_cast<uint32_t>(hand.given_row);
    const uint32_t mine = hand.rows[row];
    const uint32_t above = hand.rows[row - 1];
    if (mine + 1 == tile.state && above != detail::background_row &&
        detail::same_words(slots + mine * bits, slots + (above & detail::slot_mask) * bits, bits)) {
      hand.rows[row] = static_cast<uint8_t>(above | detail::shared_row);
      hand.rows[row - 1] = static_cast<uint8_t>(above | detail::shared_row);
      --tile.state;
    }
  }
  uint32_t slot = ly;
  if (tile.state < detail::row_slots(tile.capacity)) {
    slot = tile.state++;
  } else if (tile.capacity + 1u != detail::palette_capacities ||
             detail::rows_on_slot(hand.rows, ly) != 0) {
    return false;  // the store makes room
  }
  std::fill_n(slots + slot * bits, bits, hand.background_words);
  hand.rows[ly] = static_cast<uint8_t>(slot);
  hand.given_row = static_cast<int32_t>(ly);
  return true;
}

inline bool ImageContext::store_by_hand(Hand& hand, int32_t x, int32_t y, uint32_t value) {
  // Unsigned differences put pixels left of or above the tile out of range as well.
  const uint32_t lx = static_cast<uint32_t>(x) - static_cast<uint32_t>(hand.tile_x);
  const uint32_t ly = static_cast<uint32_t>(y) - static_cast<uint32_t>(hand.tile_y);
  if (lx >= tile_edge || ly >= tile_edge) {
    return false;
  }
  const uint32_t p = ly * tile_edge + lx;
  if (hand.kind == Kind::palette) {
    // A row with a slot of its own is written in place, and a background row gets one here.
    uint32_t entry = hand.rows[ly];
    if (entry == detail::background_row && value == hand.tile->value) {
      return true;
    }
    if (entry >= detail::shared_row && (entry != detail::background_row || !hand.background_held)) {
      return false;
    }
    if (value != hand.last_value) {
      // Another colour the tile already holds: palette entries never move, and colours
      // added since the hand was taken are in the tile's count.
      const uint32_t* palette = detail::tile_palette(*hand.tile);
      const uint32_t* end = palette + hand.tile->colours;
      const uint32_t* found = std::find(palette, end, value);
      if (found == end) {
        return false;
      }
      hand.last_value = value;
      hand.last_index = static_cast<uint32_t>(found - palette);
    }
    if (entry == detail::background_row) {
      if (!give_slot(hand, ly)) {
        return false;
      }
      entry = hand.rows[ly];
    }
    detail::set_index(static_cast<uint32_t*>(hand.pixels) + entry * hand.index_bits,
                      hand.index_bits, lx, hand.last_index);
    return true;
  }
  switch (hand.kind) {
    case Kind::full32: static_cast<uint32_t*>(hand.pixels)[p] = value; return true;
    case Kind::uniform: return value == hand.last_value;
    case Kind::full8:
      static_cast<uint8_t*>(hand.pixels)[p] = static_cast<uint8_t>(value);
      return true;
    case Kind::full1:
      detail::set_bit(static_cast<uint8_t*>(hand.pixels), lx, ly, value);
      return true;
    default: return false;
  }
}

inline void ImageContext::store(int32_t x, int32_t y, uint32_t value) {
  if (!store_by_hand(m_hand, x, y, value)) {
    store_fetching(x, y, value);
  }
}

void ImageContext::store_fetching(int32_t x, int32_t y, uint32_t value) {
  if (store_by_hand(m_spare, x, y, value)) {
    std::swap(m_hand, m_spare);
    return;
  }
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
    return;
  }
  if (m_store == nullptr || m_store->failed()) {
    return;
  }
  // A band that records runs takes the pixel as a run of one; no hand is kept for its tiles.
  if (m_store->logs_row(y) && m_store->log_pixel(y, x, value)) {
    return;
  }
  detail::Tile& tile = m_store->tile_at(x, y);
  const auto lx = static_cast<uint32_t>(x & (tile_edge - 1));
  const auto ly = static_cast<uint32_t>(y & (tile_edge - 1));
  // Writing along a row out of a full-depth tile, as a photograph is written, most likely
  // goes on needing full depth: the next tile skips the palette stages.
  const bool after_full = m_hand.kind >= Kind::full1 && m_hand.tile_y == (y & ~(tile_edge - 1)) &&
                          int64_t{m_hand.tile_x} + tile_edge == (x & ~(tile_edge - 1));
  try {
    m_store->write(tile, lx, ly, value, after_full);
  } catch (const std::bad_alloc&) {
    m_store->fail();  // the tile is as it was: storage is had before a tile changes
    return;
  }

  // A write that changed the storage of a tile made the context forget both hands.
  Hand hand;
  hand.tile = &tile;
  hand.tile_x = x & ~(tile_edge - 1);
  hand.tile_y = y & ~(tile_edge - 1);
  hand.last_value = value;
  switch (tile.kind) {
    case detail::Tile_Kind::untouched: return;
    case detail::Tile_Kind::uniform: hand.kind = Kind::uniform; break;
    case detail::Tile_Kind::full:
      hand.pixels = tile.data;
      switch (m_store->layout().bits) {
        case 1: hand.kind = Kind::full1; break;
        case 8: hand.kind = Kind::full8; break;
        default: hand.kind = Kind::full32; break;
      }
      break;
    default: {
      const uint32_t* palette = detail::tile_palette(tile);
      hand.kind = Kind::palette;
      hand.index_bits = detail::index_bits(tile.kind);
      hand.pixels = detail::tile_slots(tile);
      hand.rows = detail::tile_rows(tile);
      hand.last_index =
          static_cast<uint32_t>(std::find(palette, palette + tile.colours, value) - palette);
      const auto background =
          static_cast<uint32_t>(std::find(palette, palette + tile.colours, tile.value) - palette);
      hand.background_held = background < tile.colours;
      hand.background_words = background * (0xFFFFFFFFu / ((1u << hand.index_bits) - 1u));
      if (hand.last_index == tile.colours) {
        return;  // the background colour into a background row: nothing to hold on to
      }
      break;
    }
  }
  if (m_hand.kind == Kind::nothing || m_hand.tile_x != hand.tile_x ||
      m_hand.tile_y != hand.tile_y) {
    m_spare = m_hand;
  }
  m_hand = hand;
}

void ImageContext::putRow(int32_t row, int32_t column, int32_t count, const void* data) {
  if (data == nullptr || count <= 0 || row < 0 || row >= m_height || m_store == nullptr ||
      m_store->failed()) {
    return;
  }
  // Only the part of the row inside the image is looked at; the rest of the data is skipped.
  int64_t i = column < 0 ? -int64_t{column} : 0;
  const int64_t last = std::min<int64_t>(count, int64_t{m_width} - column);
  // Only runs that may hold a whole 32-bit tile row store past the cache (see write_run).
  const bool may_stream = m_store->layout().bits == 32 && last - i >= tile_edge;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const int32_t bits = m_store->layout().bits;
  const size_t pixel_bytes = bits == 32 ? 4 : 1;
  const auto ly = static_cast<uint32_t>(row & (tile_edge - 1));
  // Runs of one colour (spans of lines and fills) are told apart once for the whole run.
  uint32_t first = 0;
  bool one_colour = false;
  if (i < last && bits != 1) {
    const auto begin = static_cast<size_t>(i);
    const auto length = static_cast<size_t>(last - i);
    if (bits == 8) {
      first = bytes[begin];
      one_colour =
          m_store->kernels().all_bytes_equal(bytes + begin, length, static_cast<uint8_t>(first));
    } else {
      std::memcpy(&first, bytes + begin * 4, 4);
      one_colour = m_store->kernels().all_words_equal(bytes + begin * 4, length, first);
    }
  }
  // A band that records runs takes a run of one colour as it is, in a few bytes; a run of several
  // colours goes into its tiles, after the runs it recorded.
  if (i < last && m_store->logs_row(row)) {
    if (one_colour && m_store->log_run(row, static_cast<int32_t>(column + i),
                                       static_cast<int32_t>(column + last), first)) {
      m_last_y = -1;
      return;
    }
    m_store->write_directly(row);
  }
  // Rows of several colours that cover whole tile rows are remembered, so that the same row
  // written again just below (a scaled-up image) names the slots of the row above. Whatever
  // else changed the pixels since (any write through the store) makes the memory worthless,
  // and contexts holding tiles give them up so that their next write goes through the store.
  const bool remember = bits != 1 && !one_colour && last - i >= tile_edge;
  const bool repeats = remember && ly != 0 && row == m_last_y + 1 && column == m_last_column &&
                       count == m_last_count && m_store->changes() == m_last_changes;
  // A row given again whole (each row of a scaled-up image comes several times) is compared
  // once, and is remembered already.
  const auto begin_byte = static_cast<size_t>(i) * pixel_bytes;
  const bool same_row = repeats && std::memcmp(bytes + begin_byte, m_last_row.data() + begin_byte,
                                               static_cast<size_t>(last - i) * pixel_bytes) == 0;
  // A tile row at a time: the run's pixels in full depth, then one store into the tile. A run
  // of one colour hands the store its one value; only runs of several colours are copied out.
  std::array<uint32_t, tile_edge> values;  // written before it is read
  while (i < last) {
    const auto x = static_cast<int32_t>(column + i);
    const auto lx = static_cast<uint32_t>(x & (tile_edge - 1));
    const auto n = static_cast<uint32_t>(std::min<int64_t>(tile_edge - lx, last - i));
    const auto at = static_cast<size_t>(i);
    detail::Tile& tile = m_store->tile_at(x, row);
    if (repeats && n == tile_edge && detail::index_bits(tile.kind) != 0 &&
        (same_row || std::memcmp(bytes + at * pixel_bytes, m_last_row.data() + at * pixel_bytes,
                                 tile_edge * pixel_bytes) == 0)) {
      m_store->repeat_row_above(tile, ly);
      i += n;
      continue;
    }
    const uint32_t* run = &first;
    bool run_one_colour = one_colour;
    if (!one_colour) {
      switch (bits) {
        case 1:
          for (uint32_t k = 0; k < n; ++k) {
            values[k] = (uint32_t{bytes[(at + k) >> 3]} >> (7 - ((at + k) & 7))) & 1u;
          }
          break;
        case 8: std::copy_n(bytes + at, n, values.begin()); break;
        default: std::memcpy(values.data(), bytes + at * 4, n * sizeof(uint32_t)); break;
      }
      run = values.data();
      // The tile's part of a run of several colours may still be one colour.
      run_one_colour = m_store->kernels().all_words_equal(values.data(), n, values[0]);
    }
    // Each tile's storage follows the colours it holds: a full-depth neighbour says nothing
    // about a tile of a scaled-up image, which rarely holds more than a palette's worth.
    try {
      m_store->write_run(tile, lx, ly, n, run, run_one_colour);
    } catch (const std::bad_alloc&) {
      m_store->fail();
      break;
    }
    i += n;
  }
  m_last_y = -1;
  if (remember && !m_store->failed()) {
    try {
      const size_t row_bytes = static_cast<size_t>(last) * pixel_bytes;
      if (!same_row) {
        if (m_last_row.size() < row_bytes) {
          m_last_row.resize(row_bytes);
        }
        std::memcpy(m_last_row.data(), bytes, row_bytes);
      }
      m_last_y = row;
      m_last_column = column;
      m_last_count = count;
      m_store->forget_cached_tiles();
      m_last_changes = m_store->changes();
    } catch (const std::bad_alloc&) {
      // Without the memory the next row is stored as any other.
    }
  }
#if defined(__x86_64__)
  // Tile rows stored past the cache are ordered before what follows, for whoever reads the
  // image next, on any thread.
  if (may_stream) {
    _mm_sfence();
  }
#endif
}

}  // namespace Ovra
