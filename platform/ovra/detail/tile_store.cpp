#include "platform/ovra/detail/tile_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/ovra/image.h"
#include "platform/ovra/image_context.h"
#include "platform/ovra/row_reader.h"

namespace Ovra::detail {
namespace {

constexpr uint32_t edge = tile_edge;

constexpr uint32_t palette_most = 16;

// Index of value among the 16 colours (16 when it is not there).
inline uint32_t find_colour(const uint32_t* colours, uint32_t value) {
#if defined(__x86_64__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(value));
  const auto* c = reinterpret_cast<const __m128i*>(colours);
  const __m128i low = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(c), v),
                                      _mm_cmpeq_epi32(_mm_load_si128(c + 1), v));
  const __m128i high = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(c + 2), v),
                                       _mm_cmpeq_epi32(_mm_load_si128(c + 3), v));
  const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
  return static_cast<uint32_t>(std::countr_zero(mask | 0x10000u));
#else
  return static_cast<uint32_t>(std::find(colours, colours + palette_most, value) - colours);
#endif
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

void pack_rows(uint32_t* words, uint32_t bits, const uint8_t* indices, uint32_t rows) {
  switch (bits) {
    case 1: pack_rows<1>(words, indices, rows); break;
    case 2: pack_rows<2>(words, indices, rows); break;
    default: pack_rows<4>(words, indices, rows); break;
  }
}

// Stores n indices from pixel lx on into the index words of one tile row.
void store_indices(uint32_t* words, uint32_t bits, uint32_t lx, uint32_t n,
                   const uint8_t* indices) {
  if (lx == 0 && n == edge) {
    pack_rows(words, bits, indices, 1);
    return;
  }
  for (uint32_t i = 0; i < n; ++i) {
    set_index(words, bits, lx + i, indices[i]);
  }
}

// The index words of a tile row all of one index.
uint32_t index_pattern(uint32_t bits, uint32_t index) {
  return index * (0xFFFFFFFFu / ((1u << bits) - 1u));
}

// Sets n pixels from lx on to one index, a word at a time.
void fill_indices(uint32_t* words, uint32_t bits, uint32_t lx, uint32_t n, uint32_t index) {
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

Tile_Kind index_kind(uint32_t bits) {
  switch (bits) {
    case 1: return Tile_Kind::index1;
    case 2: return Tile_Kind::index2;
    default: return Tile_Kind::index4;
  }
}

Slab_Class full_class(int32_t depth) {
  switch (depth) {
    case 1: return Slab_Class::full1;
    case 8: return Slab_Class::full8;
    default: return Slab_Class::full32;
  }
}

Slab_Class slab_class_of(const Tile& tile, int32_t depth) {
  return tile.kind == Tile_Kind::full ? full_class(depth)
                                      : palette_class(index_bits(tile.kind), tile.capacity);
}

// Bytes of a palette-coded slab that hold something: palette, row map and slots.
size_t used_bytes(uint32_t bits, uint32_t capacity) {
  return row_slots_offset(bits) + size_t{row_slots(capacity)} * bits * 4;
}

// One-bit rows starting on a tile boundary: each tile gives one 32-bit word of the row as it is.
void read_words(const Tile* row_tiles, uint32_t ly, uint32_t clear_value, int32_t x, int32_t count,
                std::byte* out) {
  constexpr size_t word_bytes = tile_edge / 8;
  const int32_t words = (count + tile_edge - 1) >> tile_shift;
  const Tile* tile = row_tiles + (x >> tile_shift);
  for (int32_t w = 0; w < words; ++w, ++tile, out += word_bytes) {
    switch (tile->kind) {
      case Tile_Kind::untouched: std::memset(out, clear_value != 0 ? 0xFF : 0, word_bytes); break;
      case Tile_Kind::uniform: std::memset(out, tile->value != 0 ? 0xFF : 0, word_bytes); break;
      default:
        std::memcpy(out, static_cast<const std::byte*>(tile->data) + ly * word_bytes, word_bytes);
    }
  }
  // Bits past the last pixel are padding and must read as zero.
  const int32_t tail = count & (tile_edge - 1);
  if (tail != 0) {
    std::byte* last = out - word_bytes;
    const auto full_bytes = static_cast<size_t>(tail / 8);
    if (tail % 8 != 0) {
      last[full_bytes] &= static_cast<std::byte>(0xFF00u >> (tail % 8));
    }
    const size_t kept = full_bytes + (tail % 8 != 0 ? 1 : 0);
    std::memset(last + kept, 0, word_bytes - kept);
  }
}

// Doubles the index bits of a tile's indices: every source byte becomes two bytes.
constexpr std::array<uint16_t, 256> make_widening(uint32_t bits) {
  std::array<uint16_t, 256> table{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t wide = 0;
    for (uint32_t j = 0; j < 8 / bits; ++j) {
      wide |= ((b >> (j * bits)) & ((1u << bits) - 1u)) << (j * bits * 2);
    }
    table[b] = static_cast<uint16_t>(wide);
  }
  return table;
}

constexpr auto widen_from_1 = make_widening(1);
constexpr auto widen_from_2 = make_widening(2);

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

}  // namespace

// An untouched tile is all zero bytes, so zeroed memory is a table of untouched tiles.
static_assert(std::is_trivially_copyable_v<Tile> && std::is_aggregate_v<Tile>);

// One-colour runs are recorded only in images of at most this many bands (a 720 dpi roll some
// 70 m long), which keeps the log's band table small beside the tile table.
constexpr size_t max_logged_bands = size_t{1} << 16;

Tile_Store::Tile_Store(const Image_Layout& layout, uint32_t clear_value)
    : m_layout(layout),
      m_clear_value(clear_value),
      m_tiles(static_cast<Tile*>(std::calloc(layout.tile_count, sizeof(Tile)))),
      m_log(layout.bits != 1 && layout.tiles_down <= max_logged_bands ? layout.tiles_down : 0),
      // A band's stream is stored once it takes a quarter of what its pixels would, so that the
      // log never takes much more than the page would, written pixel by pixel; or once its runs,
      // expanded, would take as much as its pixels (a vertical line's 32 runs take a few bytes).
      m_band_bound(std::max(size_t{64} << 10, layout.row_bytes * tile_edge / 4)),
      m_band_run_bound(std::max(size_t{64} << 10, layout.row_bytes * tile_edge) /
                       sizeof(Band_Runs::Run)) {
  if (!m_tiles) {
    throw std::bad_alloc();
  }
}

void Tile_Store::Free::operator()(Tile* tiles) const { std::free(tiles); }

Tile_Store::~Tile_Store() {
  // A caller that destroyed the image first must not write into freed memory, in any build.
  for (ImageContext* context : m_contexts) {
    context->cut_loose();
  }
  for (RowReader* reader : m_readers) {
    reader->cut_loose();
  }
}

void Tile_Store::attach(ImageContext* context) { m_contexts.push_back(context); }

void Tile_Store::detach(ImageContext* context) { std::erase(m_contexts, context); }

void Tile_Store::attach_reader(RowReader* reader) { m_readers.push_back(reader); }

void Tile_Store::detach_reader(RowReader* reader) { std::erase(m_readers, reader); }

void Tile_Store::forget_cached_tiles() {
  for (ImageContext* context : m_contexts) {
    context->forget_tile();
  }
}

void Tile_Store::fail() {
  ++m_changes;
  m_failed = true;
  forget_cached_tiles();
}

void Tile_Store::set_clear_value(uint32_t value) {
  flush();
  ++m_changes;
  m_clear_value = value;
}

void Tile_Store::clear() {
  ++m_changes;
  forget_cached_tiles();
  m_log.reset();
  m_arena.reset();
  // A page is cleared right after it is made; its tile table is untouched already then.
  if (m_written) {
    std::fill_n(m_tiles.get(), m_layout.tile_count, Tile{});
    m_written = false;
  }
}

void Tile_Store::flush() {
  for (size_t band = 0; band < m_layout.tiles_down; ++band) {
    if (m_log.open(band) && m_log.holds(band)) {
      store_runs(band, false);
    }
  }
}

bool Tile_Store::log_run(int32_t y, int32_t x0, int32_t x1, uint32_t value) {
  ++m_changes;
  const auto band = static_cast<size_t>(y >> tile_shift);
  try {
    m_log.add(band, static_cast<uint32_t>(y & (tile_edge - 1)), static_cast<uint32_t>(x0),
              static_cast<uint32_t>(x1), value);
  } catch (const std::bad_alloc&) {
    close_band(band);
    return false;
  }
  if (m_log.band_bytes(band) > m_band_bound || m_log.band_runs(band) > m_band_run_bound) {
    store_runs(band, false);
  }
  return true;
}

bool Tile_Store::log_pixel(int32_t y, int32_t x, uint32_t value) {
  // A dot of a plot at 720 dpi is 16 pixels: a band takes 64 of them before it gives up.
  constexpr uint32_t most_pixels = 1024;
  const auto band = static_cast<size_t>(y >> tile_shift);
  if (m_log.count_pixel(band) > most_pixels) {
    close_band(band);
    return false;
  }
  return log_run(y, x, x + 1, value);
}

void Tile_Store::store_runs(size_t band, bool close) {
  if (m_log.holds(band)) {
    ++m_changes;
    forget_cached_tiles();
    try {
      if (m_layout.bits == 8) {
        store_band<uint8_t>(band);
      } else {
        store_band<uint32_t>(band);
      }
    } catch (const std::bad_alloc&) {
      fail();
    }
  }
  if (close) {
    m_log.close(band);
  } else {
    m_log.drop(band);
  }
}

template <typename Pixel>
void Tile_Store::store_band(size_t band) {
  const size_t across = m_layout.tiles_across;
  const size_t stride = across * edge;
  m_band_pixels.resize(stride * edge * sizeof(Pixel));
  m_reached.assign(across, 0);
  m_log.mark_tiles(band, m_reached.data());
  m_log.expand(band, 0, static_cast<uint32_t>(m_layout.width), m_band_runs);
  // The rows of the tiles a run reached as they hold them, past the image's last row, and the
  // runs over them; then each of those tiles takes its pixels.
  auto* pixels = reinterpret_cast<Pixel*>(m_band_pixels.data());
  Tile* row_tiles = m_tiles.get() + band * across;
  for (uint32_t ly = 0; ly < edge; ++ly) {
    Pixel* row = pixels + ly * stride;
    for (size_t tx = 0; tx < across;) {
      if (m_reached[tx] == 0) {
        ++tx;
        continue;
      }
      size_t end = tx + 1;
      while (end < across && m_reached[end] != 0) {
        ++end;
      }
      m_decoder.read(row_tiles, across, ly, m_clear_value, static_cast<int32_t>(tx * edge),
                     static_cast<int32_t>((end - tx) * edge), row + tx * edge);
      tx = end;
    }
    m_log.fill(band, ly, m_band_runs, row);
  }
  for (size_t tx = 0; tx < across; ++tx) {
    if (m_reached[tx] != 0) {
      store_pixels(row_tiles[tx], pixels + tx * edge, stride);
    }
  }
}

void Tile_Store::touch(Tile& tile) {
  // The pixels not written stay at the clear value of the moment.
  tile.kind = Tile_Kind::uniform;
  tile.value = m_clear_value;
  m_written = true;
  forget_cached_tiles();
}

void Tile_Store::write(Tile& tile, uint32_t lx, uint32_t ly, uint32_t value, bool many_colours) {
  ++m_changes;
  switch (tile.kind) {
    case Tile_Kind::untouched: touch(tile); [[fallthrough]];
    case Tile_Kind::uniform:
      if (value == tile.value) {
        return;
      }
      if (many_colours || m_layout.bits == 1) {
        make_full(tile);
      }
      break;
    case Tile_Kind::full: break;
    default: {
      // A pixel of a colour the tile holds into a row without a slot of its own, as drawing
      // pixel by pixel starts each row of a tile: the row gets one, and no more is looked at.
      const uint32_t* palette = tile_palette(tile);
      const uint32_t index = find_colour(palette, value);
      const uint8_t entry = tile_rows(tile)[ly];
      const uint32_t background = entry == background_row ? find_colour(palette, tile.value) : 0;
      if (index < tile.colours && background < tile.colours) {
        const uint32_t bits = index_bits(tile.kind);
        change_row(tile, ly, [&](uint32_t* words) { set_index(words, bits, lx, index); });
        return;
      }
      break;
    }
  }
  write_run(tile, lx, ly, 1, &value, true, false);
}

void Tile_Store::write_run(Tile& tile, uint32_t lx, uint32_t ly, uint32_t n, const uint32_t* values,
                           bool one_colour, bool from_row) {
  ++m_changes;
  if (tile.kind == Tile_Kind::untouched) {
    touch(tile);
  }
  const uint32_t first = values[0];
  if (tile.kind == Tile_Kind::uniform && one_colour && first == tile.value) {
    return;
  }
  if (tile.kind != Tile_Kind::full && m_layout.bits != 1) {
    if (write_palette_run(tile, lx, ly, n, values, one_colour)) {
      return;
    }
    // More colours than a palette holds: full depth, in one step from any palette. The colour
    // the tile had before may be among them only until the writer has covered it (a row writer
    // crossing a tile that was clear): the tile is counted again once its last row is written.
    if (tile.kind != Tile_Kind::uniform) {
      promote(tile, true);
    } else {
      make_full(tile, n == edge);
    }
    tile.state = from_row ? 1 : 0;
  } else if (tile.kind == Tile_Kind::uniform) {
    make_full(tile, n == edge);
  }
  switch (m_layout.bits) {
    case 1:
      for (uint32_t i = 0; i < n; ++i) {
        set_bit(static_cast<uint8_t*>(tile.data), lx + i, ly, one_colour ? first : values[i]);
      }
      break;
    case 8: {
      uint8_t* row = static_cast<uint8_t*>(tile.data) + ly * edge + lx;
      if (one_colour) {
        std::memset(row, static_cast<int>(first & 0xFFu), n);
        break;
      }
      for (uint32_t i = 0; i < n; ++i) {
        row[i] = static_cast<uint8_t>(values[i]);
      }
      break;
    }
    default: {
      uint32_t* row = static_cast<uint32_t*>(tile.data) + ly * edge + lx;
#if defined(__x86_64__)
      // A whole 32-bit tile row is two whole cache lines. A row writer comes back to this tile
      // only a page row later, long after the lines would have left the cache: stores that
      // bypass it save reading them in first.
      if (n == edge) {
        if (one_colour) {
          const __m128i four = _mm_set1_epi32(static_cast<int>(first));
          for (uint32_t k = 0; k < edge; k += 4) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(row + k), four);
          }
          break;
        }
        for (uint32_t k = 0; k < edge; k += 4) {
          _mm_stream_si128(reinterpret_cast<__m128i*>(row + k),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + k)));
        }
        break;
      }
#endif
      if (one_colour) {
        std::fill_n(row, n, first);
        break;
      }
      std::memcpy(row, values, n * 4);
      break;
    }
  }
  if (tile.kind == Tile_Kind::full && tile.state != 0 && ly == edge - 1) {
    recount(tile);
  }
}

bool Tile_Store::write_palette_run(Tile& tile, uint32_t lx, uint32_t ly, uint32_t n,
                                   const uint32_t* values, bool one_colour) {
  const bool uniform = tile.kind == Tile_Kind::uniform;
  const uint8_t entry = uniform ? background_row : tile_rows(tile)[ly];
  const bool background_row_now = entry == background_row;
  if (background_row_now && one_colour && values[0] == tile.value) {
    return true;  // the background colour into a background row changes nothing
  }
  if (one_colour && !uniform) {
    // A colour the tile holds (a line's span, a fill) costs a lookup and a fill of the row's
    // own slot; only a whole row is compared with its neighbours. The palette is read as 16
    // entries (the slab holds them); past the colours in use a match means nothing.
    const uint32_t* palette = tile_palette(tile);
    const uint32_t index = find_colour(palette, values[0]);
    // A background row gets a slot of the background's indices first.
    const uint32_t background =
        background_row_now && n < edge ? find_colour(palette, tile.value) : 0;
    if (index < tile.colours && background < tile.colours) {
      const uint32_t bits = index_bits(tile.kind);
      if (n == edge) {
        const std::array<uint32_t, 4> words{index_pattern(bits, index), index_pattern(bits, index),
                                            index_pattern(bits, index), index_pattern(bits, index)};
        place_row(tile, ly, words.data());
        settle_row(tile, ly);
      } else {
        change_row(tile, ly, [&](uint32_t* words) { fill_indices(words, bits, lx, n, index); });
      }
      return true;
    }
  }
  // The colours the tile will hold: its own first, in palette order, then the run's new ones,
  // and the background when the run leaves part of a background row as it was. Slots not in
  // use repeat the first colour, so the lowest match is the index.
  alignas(16) std::array<uint32_t, palette_most> colours{};
  uint32_t count = 0;
  if (!uniform) {
    count = tile.colours;
    std::copy_n(tile_palette(tile), count, colours.begin());
    std::fill(colours.begin() + count, colours.end(), colours[0]);
  }
  const auto index_of = [&colours, &count](uint32_t value) {
    uint32_t index = count == 0 ? palette_most : find_colour(colours.data(), value);
    if (index >= count) {
      if (count == palette_most) {
        return palette_most;
      }
      if (count == 0) {
        colours.fill(value);
      }
      colours[count] = value;
      index = count++;
    }
    return index;
  };
  if (background_row_now && n < edge && index_of(tile.value) == palette_most) {
    return false;
  }
  std::array<uint8_t, edge> indices{};
  uint32_t one_index = 0;
  if (one_colour) {
    one_index = index_of(values[0]);
    if (one_index == palette_most) {
      return false;
    }
  } else {
    uint32_t last = 0;
    uint32_t index = 0;
    for (uint32_t i = 0; i < n; ++i) {
      if (i == 0 || values[i] != last) {
        last = values[i];
        index = index_of(last);
        if (index == palette_most) {
          return false;
        }
      }
      indices[i] = static_cast<uint8_t>(index);
    }
  }
  if (uniform) {
    make_palette(tile, count <= 2 ? 1 : count <= 4 ? 2 : 4);
  }
  while (count > (1u << index_bits(tile.kind))) {
    promote(tile);
  }
  // Entries already there keep their places: write contexts hold indices of them.
  std::copy(colours.begin() + tile.colours, colours.begin() + count,
            tile_palette(tile) + tile.colours);
  tile.colours = static_cast<uint8_t>(count);
  const uint32_t bits = index_bits(tile.kind);
  if (n == edge) {
    // A whole row: stored only if no neighbour holds it already.
    std::array<uint32_t, 4> words{};
    if (one_colour) {
      fill_indices(words.data(), bits, 0, edge, one_index);
    } else {
      pack_rows(words.data(), bits, indices.data(), 1);
    }
    place_row(tile, ly, words.data());
    settle_row(tile, ly);
    return true;
  }
  change_row(tile, ly, [&](uint32_t* words) {
    if (one_colour) {
      fill_indices(words, bits, lx, n, one_index);
    } else {
      store_indices(words, bits, lx, n, indices.data());
    }
  });
  return true;
}

template <typename Change>
void Tile_Store::change_row(Tile& tile, uint32_t ly, const Change& change) {
  const uint32_t bits = index_bits(tile.kind);
  const uint8_t entry = tile_rows(tile)[ly];
  if (entry < shared_row) {
    change(tile_slots(tile) + entry * bits);
    return;
  }
  // The row as it will be, then in a slot of its own or on an equal neighbour's: a steep line
  // or a scaled-up picture makes a row that the row above holds already.
  std::array<uint32_t, 4> words{};
  if (entry == background_row) {
    const uint32_t background = find_colour(tile_palette(tile), tile.value);
    std::fill_n(words.begin(), bits, index_pattern(bits, background));
  } else {
    std::copy_n(tile_slots(tile) + (entry & slot_mask) * bits, bits, words.begin());
  }
  change(words.data());
  place_row(tile, ly, words.data());
}

uint32_t Tile_Store::free_slot(Tile& tile, uint32_t ly) {
  if (tile.state < row_slots(tile.capacity)) {
    return tile.state++;
  }
  if (tile.capacity + 1u < palette_capacities) {
    make_room(tile);
    return tile.state++;
  }
  // The largest slab has a slot for every row: sharing saves nothing there, so every row takes
  // the slot of its own number, and a row that needs one finds it free.
  if (rows_on_slot(tile_rows(tile), ly) != 0) {
    own_slots(tile);
  }
  return ly;
}

void Tile_Store::own_slots(Tile& tile) {
  const uint32_t bits = index_bits(tile.kind);
  uint8_t* rows = tile_rows(tile);
  uint32_t* slots = tile_slots(tile);
  std::array<uint32_t, edge * 4> words{};
  for (uint32_t ly = 0; ly < edge; ++ly) {
    if (rows[ly] != background_row) {
      std::copy_n(slots + (rows[ly] & slot_mask) * bits, bits, words.data() + ly * bits);
    }
  }
  for (uint32_t ly = 0; ly < edge; ++ly) {
    if (rows[ly] != background_row) {
      std::copy_n(words.data() + ly * bits, bits, slots + ly * bits);
      rows[ly] = static_cast<uint8_t>(ly);
    }
  }
}

void Tile_Store::make_room(Tile& tile) {
  const uint32_t bits = index_bits(tile.kind);
  uint8_t* rows = tile_rows(tile);
  uint32_t* slots = tile_slots(tile);
  const uint32_t background = find_colour(tile_palette(tile), tile.value);
  const uint32_t background_words = background < tile.colours ? index_pattern(bits, background) : 0;
  constexpr uint8_t unseen = 0xFF;
  constexpr uint8_t to_background = 0xFE;
  std::array<uint8_t, edge> renumbered{};
  renumbered.fill(unseen);
  std::array<uint8_t, edge> named{};
  std::array<uint32_t, edge * 4> kept;  // written before it is read
  uint32_t kept_slots = 0;
  // Only a row equal to the row above is looked for: rows repeat in runs (scaled-up images,
  // steep lines), and comparing with every kept row would cost more than it finds.
  uint32_t above = unseen;
  for (uint32_t ly = 0; ly < edge; ++ly) {
    if (rows[ly] == background_row) {
      above = unseen;
      continue;
    }
    const uint32_t old = rows[ly] & slot_mask;
    if (renumbered[old] == unseen) {
      const uint32_t* words = slots + old * bits;
      if (background < tile.colours &&
          std::all_of(words, words + bits, [&](uint32_t w) { return w == background_words; })) {
        renumbered[old] = to_background;
      } else if (above != unseen && same_words(words, kept.data() + above * bits, bits)) {
        renumbered[old] = static_cast<uint8_t>(above);
      } else {
        std::copy_n(words, bits, kept.data() + kept_slots * bits);
        renumbered[old] = static_cast<uint8_t>(kept_slots++);
      }
    }
    if (renumbered[old] == to_background) {
      rows[ly] = background_row;
      above = unseen;
    } else {
      rows[ly] = renumbered[old];
      ++named[renumbered[old]];
      above = renumbered[old];
    }
  }
  for (uint32_t ly = 0; ly < edge; ++ly) {
    if (rows[ly] != background_row && named[rows[ly]] > 1) {
      rows[ly] |= shared_row;
    }
  }
  std::copy_n(kept.data(), kept_slots * bits, slots);
  tile.state = static_cast<uint8_t>(kept_slots);
  // Growing when a sixteenth of the slots or fewer are left keeps a tile from making room
  // again after every row.
  const uint32_t capacity = row_slots(tile.capacity);
  if ((capacity - kept_slots) * 16 <= capacity) {
    grow_slots(tile);
  }
}

void Tile_Store::leave_slot(Tile& tile, uint32_t slot) {
  // The row that stays alone on the slot owns it again.
  uint8_t* rows = tile_rows(tile);
  const uint32_t on_slot = rows_on_slot(rows, slot);
  // One bit set; std::has_single_bit would count the bits through a library call on processors
  // the build does not assume a population count instruction for.
  if (on_slot != 0 && (on_slot & (on_slot - 1)) == 0) {
    rows[std::countr_zero(on_slot)] = static_cast<uint8_t>(slot);
  }
}

void Tile_Store::place_row(Tile& tile, uint32_t ly, const uint32_t* words) {
  const uint32_t bits = index_bits(tile.kind);
  uint8_t* rows = tile_rows(tile);
  const uint8_t entry = rows[ly];
  for (const uint32_t neighbour : {ly - 1, ly + 1}) {
    if (neighbour >= edge || rows[neighbour] == background_row) {
      continue;
    }
    const uint32_t other = rows[neighbour] & slot_mask;
    if (same_words(words, tile_slots(tile) + other * bits, bits)) {
      if (entry != background_row && (entry & slot_mask) == other) {
        return;  // already on that slot
      }
      rows[ly] = static_cast<uint8_t>(other | shared_row);
      rows[neighbour] = static_cast<uint8_t>(other | shared_row);
      if (entry != background_row && entry >= shared_row) {
        leave_slot(tile, entry & slot_mask);
      }
      return;
    }
  }
  if (entry < shared_row) {
    std::copy_n(words, bits, tile_slots(tile) + entry * bits);
    return;
  }
  const uint32_t slot = free_slot(tile, ly);
  const uint8_t now = tile_rows(tile)[ly];  // making room may have given the row its own slot
  if (now < shared_row) {
    std::copy_n(words, bits, tile_slots(tile) + now * bits);
    return;
  }
  std::copy_n(words, bits, tile_slots(tile) + slot * bits);
  tile_rows(tile)[ly] = static_cast<uint8_t>(slot);
  if (now != background_row) {
    leave_slot(tile, now & slot_mask);
  }
}

void Tile_Store::repeat_row_above(Tile& tile, uint32_t ly) {
  ++m_changes;
  uint8_t* rows = tile_rows(tile);
  const uint8_t above = rows[ly - 1];
  const uint8_t here = rows[ly];
  if (above == background_row) {
    if (here == background_row) {
      return;
    }
    rows[ly] = background_row;
  } else {
    const uint32_t slot = above & slot_mask;
    if (here != background_row && (here & slot_mask) == slot) {
      return;
    }
    rows[ly] = static_cast<uint8_t>(slot | shared_row);
    rows[ly - 1] = static_cast<uint8_t>(slot | shared_row);
  }
  // A slot of the row's own is left for making room to find; one it shared may have one row
  // left on it, which owns it again.
  if (here != background_row && here >= shared_row) {
    leave_slot(tile, here & slot_mask);
  }
  settle_row(tile, ly);
}

void Tile_Store::settle_row(Tile& tile, uint32_t ly) {
  const uint8_t* rows = tile_rows(tile);
  if (!std::all_of(rows, rows + edge, [first = rows[0]](uint8_t r) { return r == first; })) {
    return;
  }
  uint32_t value = tile.value;
  if (const uint32_t* words = row_words(tile, ly)) {
    const uint32_t bits = index_bits(tile.kind);
    const uint32_t index = get_index(words, bits, 0);
    const uint32_t pattern = index_pattern(bits, index);
    if (!std::all_of(words, words + bits, [pattern](uint32_t w) { return w == pattern; })) {
      return;
    }
    value = tile_palette(tile)[index];
  }
  // Every row is this one, of one colour: the tile needs no more than its header.
  forget_cached_tiles();
  m_arena.release(slab_class_of(tile, m_layout.bits), tile.data);
  tile = Tile{};
  tile.kind = Tile_Kind::uniform;
  tile.value = value;
}

void Tile_Store::grow_slots(Tile& tile) {
  const uint32_t bits = index_bits(tile.kind);
  void* data = m_arena.allocate(palette_class(bits, tile.capacity + 1u));
  forget_cached_tiles();
  std::memcpy(data, tile.data, used_bytes(bits, tile.capacity));
  m_arena.release(slab_class_of(tile, m_layout.bits), tile.data);
  tile.data = data;
  ++tile.capacity;
}

void Tile_Store::recount(Tile& tile) {
  tile.state = 0;
  try {
    if (m_layout.bits == 8) {
      store_pixels(tile, static_cast<const uint8_t*>(tile.data), edge);
    } else {
      store_pixels(tile, static_cast<const uint32_t*>(tile.data), edge);
    }
  } catch (const std::bad_alloc&) {
    // The tile stays as it is, every pixel kept.
  }
}

template <typename Pixel>
void Tile_Store::store_pixels(Tile& tile, const Pixel* pixels, size_t stride) {
  alignas(16) std::array<uint32_t, palette_most> colours{};
  std::array<uint8_t, tile_pixels> indices{};
  uint32_t count = 0;
  uint32_t last = 0;
  uint32_t index = 0;
  bool many = false;
  for (uint32_t ly = 0; ly < edge && !many; ++ly) {
    const Pixel* row = pixels + ly * stride;
    for (uint32_t lx = 0; lx < edge; ++lx) {
      const uint32_t v = row[lx];
      if ((ly | lx) == 0 || v != last) {
        last = v;
        index = find_colour(colours.data(), v);
        if (index >= count) {
          if (count == palette_most) {
            many = true;
            break;
          }
          if (count == 0) {
            colours.fill(v);  // slots not in use repeat the first colour
          }
          colours[count] = v;
          index = count++;
        }
      }
      indices[ly * edge + lx] = static_cast<uint8_t>(index);
    }
  }
  const Slab_Class old_class = slab_class_of(tile, m_layout.bits);
  void* const old_data = tile.data;
  if (many) {
    // Full depth; a full tile takes the pixels where it is.
    void* data =
        tile.kind == Tile_Kind::full ? tile.data : m_arena.allocate(full_class(m_layout.bits));
    auto* to = static_cast<Pixel*>(data);
    if (to != pixels) {
      for (uint32_t ly = 0; ly < edge; ++ly) {
        std::copy_n(pixels + ly * stride, edge, to + ly * edge);
      }
    }
    if (data != old_data) {
      forget_cached_tiles();
      if (old_data != nullptr) {
        m_arena.release(old_class, old_data);
      }
      tile.data = data;
      tile.kind = Tile_Kind::full;
      tile.colours = 0;
      tile.capacity = 0;
    }
    tile.state = 0;
    m_written = true;
    return;
  }
  if (count == 1) {
    forget_cached_tiles();
    if (old_data != nullptr) {
      m_arena.release(old_class, old_data);
    }
    tile = Tile{};
    tile.kind = Tile_Kind::uniform;
    tile.value = colours[0];
    m_written = true;
    return;
  }
  const uint32_t bits = count <= 2 ? 1 : count <= 4 ? 2 : 4;
  // Rows equal to the row above share its slot.
  std::array<uint32_t, tile_pixels / 8> words{};
  std::array<uint8_t, edge> rows{};
  uint32_t slots = 0;
  for (uint32_t ly = 0; ly < edge; ++ly) {
    uint32_t* row = words.data() + slots * bits;
    pack_rows(row, bits, indices.data() + ly * edge, 1);
    if (slots > 0 && same_words(row, row - bits, bits)) {
      rows[ly] = static_cast<uint8_t>((slots - 1) | shared_row);
      rows[ly - 1] |= shared_row;
    } else {
      rows[ly] = static_cast<uint8_t>(slots++);
    }
  }
  uint32_t capacity = 0;
  while (row_slots(capacity) < slots) {
    ++capacity;
  }
  void* data = m_arena.allocate(palette_class(bits, capacity));
  forget_cached_tiles();
  if (old_data != nullptr) {
    m_arena.release(old_class, old_data);
  }
  tile.data = data;
  tile.value = colours[0];
  tile.kind = index_kind(bits);
  tile.colours = static_cast<uint8_t>(count);
  tile.capacity = static_cast<uint8_t>(capacity);
  tile.state = static_cast<uint8_t>(slots);
  std::copy_n(colours.begin(), count, tile_palette(tile));
  std::copy(rows.begin(), rows.end(), tile_rows(tile));
  std::copy_n(words.begin(), slots * bits, tile_slots(tile));
  m_written = true;
}

// Moves a tile one step towards full depth, keeping every pixel: a uniform tile becomes a
// palette with every row in the background (or a full tile in one-bit images), a palette that
// is full doubles its index bits, and 4-bit palettes (any palette with `to_full`) become full
// depth.
void Tile_Store::promote(Tile& tile, bool to_full) {
  const int32_t depth = m_layout.bits;
  if (tile.kind == Tile_Kind::uniform) {
    if (depth == 1) {
      make_full(tile);
    } else {
      make_palette(tile, 1);
    }
    return;
  }

  const Tile old = tile;
  const uint32_t old_bits = index_bits(old.kind);
  if (old_bits < 4 && !to_full) {
    const uint32_t bits = old_bits * 2;
    void* data = m_arena.allocate(palette_class(bits, old.capacity));
    forget_cached_tiles();
    tile.data = data;
    tile.kind = index_kind(bits);
    std::copy_n(tile_palette(old), old.colours, tile_palette(tile));
    std::memcpy(tile_rows(tile), tile_rows(old), edge);
    widen_indices(tile_slots(old), old_bits, tile_slots(tile),
                  size_t{row_slots(old.capacity)} * old_bits);
  } else {
    void* data = m_arena.allocate(full_class(depth));
    forget_cached_tiles();
    tile.data = data;
    tile.kind = Tile_Kind::full;
    tile.colours = 0;
    tile.capacity = 0;
    tile.state = 0;
    if (depth == 8) {
      m_decoder.decode_tile(old, static_cast<uint8_t*>(tile.data));
    } else {
      m_decoder.decode_tile(old, static_cast<uint32_t*>(tile.data));
    }
  }
  m_arena.release(slab_class_of(old, depth), old.data);
}

void Tile_Store::make_palette(Tile& tile, uint32_t bits) {
  void* data = m_arena.allocate(palette_class(bits, 0));
  forget_cached_tiles();
  tile.data = data;
  tile.kind = index_kind(bits);
  tile.colours = 0;
  tile.capacity = 0;
  tile.state = 0;
  std::memset(tile_rows(tile), background_row, edge);
}

// A uniform tile straight to full depth, every pixel its colour.
void Tile_Store::make_full(Tile& tile, bool streaming) {
  forget_cached_tiles();
  const uint32_t value = tile.value;
  const int32_t depth = m_layout.bits;
  tile.data = m_arena.allocate(full_class(depth));
  tile.kind = Tile_Kind::full;
  tile.state = 0;
  switch (depth) {
    case 1: std::memset(tile.data, value != 0 ? 0xFF : 0, slab_bytes(Slab_Class::full1)); break;
    case 8: std::memset(tile.data, static_cast<int>(value), slab_bytes(Slab_Class::full8)); break;
    default:
#if defined(__x86_64__)
      if (streaming) {
        const __m128i four = _mm_set1_epi32(static_cast<int>(value));
        auto* to = static_cast<__m128i*>(tile.data);
        for (int32_t k = 0; k < tile_pixels / 4; ++k) {
          _mm_stream_si128(to + k, four);
        }
        break;
      }
#endif
      std::fill_n(static_cast<uint32_t*>(tile.data), tile_pixels, value);
      break;
  }
}

uint32_t Tile_Store::pixel(int32_t x, int32_t y) const {
  const Tile& tile = tile_at(x, y);
  const auto lx = static_cast<uint32_t>(x & (tile_edge - 1));
  const auto ly = static_cast<uint32_t>(y & (tile_edge - 1));
  const uint32_t p = ly * edge + lx;
  switch (tile.kind) {
    case Tile_Kind::untouched: return m_clear_value;
    case Tile_Kind::uniform: return tile.value;
    case Tile_Kind::full:
      switch (m_layout.bits) {
        case 1: return get_bit(static_cast<const uint8_t*>(tile.data), lx, ly);
        case 8: return static_cast<const uint8_t*>(tile.data)[p];
        default: return static_cast<const uint32_t*>(tile.data)[p];
      }
    default: {
      const uint32_t* words = row_words(tile, ly);
      return words == nullptr ? tile.value
                              : tile_palette(tile)[get_index(words, index_bits(tile.kind), lx)];
    }
  }
}

void Tile_Store::read_row(int32_t y, int32_t x, int32_t count, std::byte* destination,
                          Band_Runs& runs) const {
  const auto band = static_cast<size_t>(y >> tile_shift);
  const Tile* row_tiles = m_tiles.get() + band * m_layout.tiles_across;
  const auto ly = static_cast<uint32_t>(y & (tile_edge - 1));
  // The band's runs over its tiles' row, expanded once for all the rows of the band.
  const bool logged = m_log.open(band) && m_log.holds(band);
  const auto from = static_cast<uint32_t>(x);
  const auto to = static_cast<uint32_t>(x + count);
  if (logged &&
      (runs.band != band || runs.changes != m_changes || runs.from != from || runs.to != to)) {
    m_log.expand(band, from, to, runs);
    runs.band = band;
    runs.changes = m_changes;
  }
  const auto apply = [&](auto* row) {
    if (logged) {
      m_log.fill(band, ly, runs, row);
    }
  };
  switch (m_layout.bits) {
    case 32:
      m_decoder.read(row_tiles, m_layout.tiles_across, ly, m_clear_value, x, count,
                     reinterpret_cast<uint32_t*>(destination));
      apply(reinterpret_cast<uint32_t*>(destination));
      return;
    case 8:
      m_decoder.read(row_tiles, m_layout.tiles_across, ly, m_clear_value, x, count,
                     reinterpret_cast<uint8_t*>(destination));
      apply(reinterpret_cast<uint8_t*>(destination));
      return;
    default: break;
  }
  if ((x & (tile_edge - 1)) == 0) {
    read_words(row_tiles, ly, m_clear_value, x, count, destination);
    return;
  }
  // A row that starts inside a tile is rare (readers of a sub-rectangle); it goes pixel by pixel.
  const auto bytes = row_bytes(count, 1);
  std::memset(destination, 0, bytes.value_or(0));
  for (int32_t i = 0; i < count; ++i) {
    if (pixel(x + i, y) != 0) {
      destination[i >> 3] |= static_cast<std::byte>(0x80u >> (i & 7));
    }
  }
}

void Tile_Store::fill_statistics(ImageStatistics& statistics) {
  statistics.recordedBytes = m_log.bytes();
  flush();
  for (size_t i = 0; i < m_layout.tile_count; ++i) {
    switch (m_tiles[i].kind) {
      case Tile_Kind::untouched: ++statistics.untouchedTiles; break;
      case Tile_Kind::uniform: ++statistics.uniformTiles; break;
      case Tile_Kind::full: ++statistics.fullTiles; break;
      default: ++statistics.paletteTiles; break;
    }
  }
  statistics.tileBytes = m_arena.bytes_in_use();
  statistics.reservedBytes = m_arena.bytes_reserved() + m_log.bytes_reserved();
  statistics.tableBytes = m_layout.tile_table_bytes;
}

}  // namespace Ovra::detail
