/*
 * Keeps an image's tiles in a zeroed table and sends every change through one place: one-colour
 * runs of open bands go to the Band_Recorder, and store_runs later lays a band's runs over its
 * tile rows and has Tile_Writer store them tile by tile. Reads decode tiles with the Row_Decoder
 * and lay the band's runs over them, so recorded runs show before they are stored. Each change
 * bumps m_changes, and each change of tile storage makes attached contexts forget their cached
 * tile.
 */
#include "platform/ovra/detail/tile_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/ovra/image.h"
#include "platform/ovra/image_context.h"
#include "platform/ovra/row_reader.h"

namespace Ovra::detail {
namespace {

constexpr uint32_t edge = tile_edge;

// One-bit rows starting on a tile boundary: each tile gives one 32-bit word of the row as it is.
void read_words(const Tile* row_tiles, uint32_t ly, uint32_t clear_value, int32_t x, int32_t count,
                std::byte* out) {
  constexpr size_t word_bytes = tile_edge / 8;
  // Whole tile words covering count pixels, rounded up: with 32-pixel tiles, count 40 gives 2
  // words, the second holding 8 pixels.
  const int32_t words = (count + tile_edge - 1) >> tile_shift;
  const Tile* tile = row_tiles + (x >> tile_shift);
  for (int32_t w = 0; w < words; ++w, ++tile, out += word_bytes) {
    switch (tile->kind) {
      // An untouched tile reads as the clear value, and any nonzero clear value sets every bit.
      case Tile_Kind::untouched: std::memset(out, clear_value != 0 ? 0xFF : 0, word_bytes); break;
      case Tile_Kind::uniform: std::memset(out, tile->value != 0 ? 0xFF : 0, word_bytes); break;
      default:
        // Other kinds copy row ly from the tile's data as it is, four bytes a row.
        std::memcpy(out, static_cast<const std::byte*>(tile->data) + ly * word_bytes, word_bytes);
    }
  }
  // Bits past the last pixel are padding and must read as zero.
  const int32_t tail = count & (tile_edge - 1);
  // With count 13, full_bytes is 1, the second byte keeps its top 5 bits (0xFF00 >> 5 truncates to
  // 0xF8), and the last two bytes are zeroed.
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

}  // namespace

// An untouched tile is all zero bytes, so zeroed memory is a table of untouched tiles.
static_assert(std::is_trivially_copyable_v<Tile> && std::is_aggregate_v<Tile>);

// m_decoder is declared before m_writer, so it is built before the writer takes a reference to it;
// the calloc'd table is every tile untouched.
Tile_Store::Tile_Store(const Image_Layout& layout, uint32_t clear_value)
    : m_layout(layout),
      m_clear_value(clear_value),
      m_tiles(static_cast<Tile*>(std::calloc(layout.tile_count, sizeof(Tile)))),
      m_writer(*this, layout.bits, m_decoder),
      m_recorder(layout) {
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
  // Bumping m_changes tells writers and cached reader runs that what they remember may no longer
  // hold.
  ++m_changes;
  m_failed = true;
  forget_cached_tiles();
}

void Tile_Store::set_clear_value(uint32_t value) {
  // Flushing first stores recorded runs into still-untouched tiles under the old clear value;
  // after the change those tiles would read as the new one.
  flush();
  ++m_changes;
  m_clear_value = value;
}

void Tile_Store::clear() {
  // Cached tiles are forgotten before the writer returns their storage, and the recorder drops its
  // runs unstored, since every tile goes back to untouched anyway.
  ++m_changes;
  forget_cached_tiles();
  m_recorder.reset();
  m_writer.clear();
  // A page is cleared right after it is made; its tile table is untouched already then.
  if (m_written) {
    std::fill_n(m_tiles.get(), m_layout.tile_count, Tile{});
    m_written = false;
  }
}

void Tile_Store::flush() {
  for (size_t band = 0; band < m_layout.tiles_down; ++band) {
    if (m_recorder.holds_runs(band)) {
      store_runs(band, false);
    }
  }
}

bool Tile_Store::log_run(int32_t y, int32_t x0, int32_t x1, uint32_t value) {
  ++m_changes;
  const auto band = static_cast<size_t>(y >> tile_shift);
  // Next::store empties the band into its tiles and keeps recording; Next::close stores and closes
  // it, and this run is left for the caller to write directly.
  switch (m_recorder.record(band, static_cast<uint32_t>(y & (tile_edge - 1)),
                            static_cast<uint32_t>(x0), static_cast<uint32_t>(x1), value)) {
    case Band_Recorder::Next::nothing: break;
    case Band_Recorder::Next::store: store_runs(band, false); break;
    case Band_Recorder::Next::close: close_band(band); return false;
  }
  return true;
}

bool Tile_Store::log_pixel(int32_t y, int32_t x, uint32_t value) {
  const auto band = static_cast<size_t>(y >> tile_shift);
  // A band that refuses single pixels is closed, so its runs reach the tiles before the caller's
  // direct write.
  if (!m_recorder.takes_pixel(band)) {
    close_band(band);
    return false;
  }
  return log_run(y, x, x + 1, value);
}

void Tile_Store::store_runs(size_t band, bool close) {
  // stored is called even when the band held nothing, so a close still takes effect, also after a
  // bad_alloc has failed the image.
  if (m_recorder.holds_runs(band)) {
    ++m_changes;
    forget_cached_tiles();
    m_written = true;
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
  m_recorder.stored(band, close);
}

template <typename Pixel>
void Tile_Store::store_band(size_t band) {
  // The rows of the tiles a run reached as they hold them, with the runs over them; then each of
  // those tiles takes its pixels.
  Tile* row_tiles = m_tiles.get() + band * m_layout.tiles_across;
  // The band's tile rows with its runs laid over them, a row every stride pixels; tile tx starts
  // tx * edge pixels into each row.
  const Pixel* pixels = m_recorder.band_pixels<Pixel>(band, row_tiles, m_decoder, m_clear_value);
  const size_t stride = m_recorder.stride();
  for (size_t tx = 0; tx < m_layout.tiles_across; ++tx) {
    if (m_recorder.reached(tx)) {
      m_writer.store_pixels(row_tiles[tx], pixels + tx * edge, stride);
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

uint32_t Tile_Store::pixel(int32_t x, int32_t y) const {
  const Tile& tile = tile_at(x, y);
  const auto lx = static_cast<uint32_t>(x & (tile_edge - 1));
  const auto ly = static_cast<uint32_t>(y & (tile_edge - 1));
  // Offset in a full 8- or 32-bit tile: with 32-pixel tiles, lx 3 and ly 2 give 67.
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
  const bool logged = m_recorder.holds_runs(band);
  const auto from = static_cast<uint32_t>(x);
  const auto to = static_cast<uint32_t>(x + count);
  // The expanded runs are reused while band, change count and column range all match, so
  // consecutive rows of one band expand once.
  if (logged &&
      (runs.band != band || runs.changes != m_changes || runs.from != from || runs.to != to)) {
    m_recorder.expand(band, from, to, runs);
    runs.band = band;
    runs.changes = m_changes;
  }
  const auto apply = [&](auto* row) {
    if (logged) {
      m_recorder.fill(band, ly, runs, row);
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
  // Bits start zeroed so only set pixels are OR-ed in; pixel i lands in byte i >> 3 under mask
  // 0x80 >> (i & 7), so i = 10 sets 0x20 in byte 1.
  std::memset(destination, 0, bytes.value_or(0));
  for (int32_t i = 0; i < count; ++i) {
    if (pixel(x + i, y) != 0) {
      destination[i >> 3] |= static_cast<std::byte>(0x80u >> (i & 7));
    }
  }
}

void Tile_Store::fill_statistics(ImageStatistics& statistics) {
  // recordedBytes is read before flush stores the runs; tile counts are added to what statistics
  // already holds.
  statistics.recordedBytes = m_recorder.bytes();
  flush();
  for (size_t i = 0; i < m_layout.tile_count; ++i) {
    switch (m_tiles[i].kind) {
      case Tile_Kind::untouched: ++statistics.untouchedTiles; break;
      case Tile_Kind::uniform: ++statistics.uniformTiles; break;
      case Tile_Kind::full: ++statistics.fullTiles; break;
      default: ++statistics.paletteTiles; break;
    }
  }
  statistics.tileBytes = m_writer.arena().bytes_in_use();
  statistics.reservedBytes = m_writer.arena().bytes_reserved() + m_recorder.bytes_reserved();
  statistics.tableBytes = m_layout.tile_table_bytes;
}

}  // namespace Ovra::detail
