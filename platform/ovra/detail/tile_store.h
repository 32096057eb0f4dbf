#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/detail/row_decoder.h"
#include "platform/ovra/detail/run_log.h"
#include "platform/ovra/detail/slab_arena.h"
#include "platform/ovra/detail/tile.h"

namespace Ovra {
class ImageContext;
class RowReader;
struct ImageStatistics;
}  // namespace Ovra

namespace Ovra::detail {

// The pixels of one image: a table of tile headers and the arena that holds the written tiles,
// and the one-colour runs written since a band's tiles last took writes (see Run_Log).
// Write contexts cache the tile they last wrote; every change of a tile's storage makes them
// forget it, so a cached pointer never outlives its slab. Contexts and readers that are still
// attached when the store goes are cut loose from it, and do nothing from then on.
class Tile_Store {
 public:
  // Throws std::bad_alloc when the tile table cannot be allocated. The table is allocated
  // zeroed, which is every tile untouched, so that its memory is committed only where tiles
  // are written.
  Tile_Store(const Image_Layout& layout, uint32_t clear_value);
  ~Tile_Store();
  Tile_Store(const Tile_Store&) = delete;
  Tile_Store& operator=(const Tile_Store&) = delete;

  [[nodiscard]] const Image_Layout& layout() const { return m_layout; }
  // A write could not get storage: the image lost a pixel and is no longer valid. Writes are
  // ignored from then on.
  [[nodiscard]] bool failed() const { return m_failed; }
  void fail();
  [[nodiscard]] uint32_t clear_value() const { return m_clear_value; }
  // Recorded runs are stored in the tiles first, under the clear value they were written on.
  void set_clear_value(uint32_t value);

  // The tile holding a pixel that lies inside the image.
  [[nodiscard]] Tile& tile_at(int32_t x, int32_t y) { return m_tiles[tile_number(x, y)]; }
  [[nodiscard]] const Tile& tile_at(int32_t x, int32_t y) const {
    return m_tiles[tile_number(x, y)];
  }

  // Stores a pixel (already reduced to the image's depth) at (lx, ly) inside the tile. With
  // `many_colours` the writer expects the tile to need full depth (it comes from a full-depth
  // neighbour along a row), and a uniform tile goes there at once instead of through palettes.
  void write(Tile& tile, uint32_t lx, uint32_t ly, uint32_t value, bool many_colours = false);
  // Stores the n pixels `values` (already reduced to the image's depth, one 32-bit value a
  // pixel) from (lx, ly) on along one tile row; `one_colour` says they are all values[0], and
  // then no other value is read. The tile goes at once to the storage that the colours it then
  // holds need, instead of one step a new colour: a palette as long as it holds at most 16
  // colours, whatever its neighbours hold.
  // A run of one colour into part of a row costs a lookup and a few word stores, whatever its
  // length. A whole tile row is stored in the slot of an equal neighbour if there is one, and a
  // tile whose rows all come to hold one colour becomes uniform again. `from_row` says a row
  // writer is on its way (see recount).
  void write_run(Tile& tile, uint32_t lx, uint32_t ly, uint32_t n, const uint32_t* values,
                 bool one_colour, bool from_row = true);
  // Row ly of a palette-coded tile takes the contents of row ly - 1, by naming its slot: a row
  // writer saw that it writes the same pixels again.
  void repeat_row_above(Tile& tile, uint32_t ly);
  // Row y's band records one-colour runs (log_run) instead of storing them in its tiles.
  [[nodiscard]] bool logs_row(int32_t y) const {
    return m_log.open(static_cast<size_t>(y >> tile_shift));
  }
  // Records pixels x0 .. x1 - 1 of row y (inside the image) in one value, for a row that
  // logs_row. False, with nothing recorded, when the log has no memory: the band takes writes
  // into its tiles from then on, and the caller stores the run there.
  bool log_run(int32_t y, int32_t x0, int32_t x1, uint32_t value);
  // As log_run for one pixel. A band that gets many pixels one at a time (a page drawn pixel by
  // pixel) stores them and takes writes into its tiles instead, where a context writes a pixel
  // for less than a record costs: false then, and the caller stores the pixel there.
  bool log_pixel(int32_t y, int32_t x, uint32_t value);
  // Before any other write into the tiles of row y's band: the runs it recorded go into its
  // tiles, and the band takes every write there from then on (until the image is cleared).
  void write_directly(int32_t y) {
    if (logs_row(y)) {
      close_band(static_cast<size_t>(y >> tile_shift));
    }
  }
  // Counts every change of the pixels made through the store (not by a context in a slot it
  // holds): a writer that remembers what it wrote knows it is still there while this stays.
  [[nodiscard]] uint64_t changes() const { return m_changes; }
  // Write contexts give up the tiles they hold: their next write comes through the store.
  void forget_cached_tiles();
  // Makes every tile untouched again and returns its storage. An image that failed stays so.
  void clear();
  // Stores every recorded run in the tiles.
  void flush();

  [[nodiscard]] uint32_t pixel(int32_t x, int32_t y) const;
  // Writes count pixels of row y from column x on, in the row format of the image's depth
  // (one-bit rows padded with zero bits to whole 32-bit words). The range lies in the image.
  // `runs` keeps the runs of the band last read for the caller's next row.
  void read_row(int32_t y, int32_t x, int32_t count, std::byte* destination, Band_Runs& runs) const;

  void attach(ImageContext* context);
  void detach(ImageContext* context);
  void attach_reader(RowReader* reader);
  void detach_reader(RowReader* reader);

  // Recorded runs are stored in the tiles first.
  void fill_statistics(ImageStatistics& statistics);

 private:
  [[nodiscard]] size_t tile_number(int32_t x, int32_t y) const {
    return static_cast<size_t>(y >> tile_shift) * m_layout.tiles_across +
           static_cast<size_t>(x >> tile_shift);
  }
  // A run into a palette-coded or uniform tile; false, with the tile as it was, when its
  // colours do not fit a palette.
  bool write_palette_run(Tile& tile, uint32_t lx, uint32_t ly, uint32_t n, const uint32_t* values,
                         bool one_colour);
  // Applies `change` to the index words of tile row ly: in place in a slot of the row's own,
  // else to the row's words (the background's index, which the palette holds, or its shared
  // slot's), then stored as place_row stores them. May move the tile to a slab of more slots.
  template <typename Change>
  void change_row(Tile& tile, uint32_t ly, const Change& change);
  // A tile whose rows all name row ly's slot (or all lie in the background), of one colour,
  // becomes uniform.
  void settle_row(Tile& tile, uint32_t ly);
  // Stores a whole row of index words, in the slot of an equal neighbour if there is one.
  void place_row(Tile& tile, uint32_t ly, const uint32_t* words);
  // A slot no row names, for row ly, which is in the background or on a shared slot. When the
  // slots run out the row map changes: the caller reads the row's entry again after, and a row
  // left on a slot of its own needs the one returned no more.
  uint32_t free_slot(Tile& tile, uint32_t ly);
  // Every slot of a slab below the largest handed out: rows equal to the row above are put on
  // its slot (rows of the background's indices back in the background) and the slots are
  // numbered again from 0; the slab grows when that leaves few free.
  void make_room(Tile& tile);
  // Every slot of the largest slab handed out: each written row moves to the slot of its number.
  void own_slots(Tile& tile);
  // A row no longer names `slot`: the one row that may be left on it owns it.
  void leave_slot(Tile& tile, uint32_t slot);
  void grow_slots(Tile& tile);
  void promote(Tile& tile, bool to_full = false);
  // A uniform tile to a palette of `bits` index bits, every row in the background.
  void make_palette(Tile& tile, uint32_t bits);
  // A full tile back to uniform or the smallest palette, when its colours fit one.
  void recount(Tile& tile);
  // The tile takes the pixels (rows `stride` pixels apart) in the least storage that holds them.
  // Throws std::bad_alloc, with the tile as it was.
  template <typename Pixel>
  void store_pixels(Tile& tile, const Pixel* pixels, size_t stride);
  // Stores the band's runs in its tiles, and with `close` closes it. An image that cannot get
  // the storage fails.
  void store_runs(size_t band, bool close);
  void close_band(size_t band) { store_runs(band, true); }
  template <typename Pixel>
  void store_band(size_t band);
  // With `streaming` a 32-bit tile is filled past the cache: a row writer is on its way and
  // comes back to this tile only a page row later.
  void make_full(Tile& tile, bool streaming = false);
  // Makes an untouched tile uniform in the clear value of the moment, as its first write does.
  void touch(Tile& tile);

  Image_Layout m_layout;
  uint32_t m_clear_value;
  struct Free {
    void operator()(Tile* tiles) const;
  };
  std::unique_ptr<Tile[], Free> m_tiles;
  bool m_written = false;  // some tile is no longer untouched
  bool m_failed = false;
  uint64_t m_changes = 0;
  Slab_Arena m_arena;
  Run_Log m_log;
  size_t m_band_bound = 0;      // a band's stream is stored once it is longer
  size_t m_band_run_bound = 0;  // or once it holds more runs
  Band_Runs m_band_runs;
  std::vector<std::byte> m_band_pixels;  // a band at full depth, while it is stored
  std::vector<uint8_t> m_reached;        // the band's tiles that runs reach, while it is stored
  std::vector<ImageContext*> m_contexts;
  std::vector<RowReader*> m_readers;
  Row_Decoder m_decoder;
};

// Row map entries of a palette-coded tile: the row's slot, marked shared_row when another row
// names the same slot, or background_row.
inline constexpr uint8_t background_row = 0xFF;
inline constexpr uint8_t shared_row = 0x20;
inline constexpr uint8_t slot_mask = 0x1F;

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

// The rows that name a slot, as a mask. The shared mark set on every entry leaves background
// rows (all bits set) apart from every slot.
inline uint32_t rows_on_slot(const uint8_t* rows, uint32_t slot) {
#if defined(__x86_64__)
  const __m128i mark = _mm_set1_epi8(static_cast<char>(shared_row));
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(slot | shared_row));
  const __m128i* map = reinterpret_cast<const __m128i*>(rows);
  const auto low = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(_mm_loadu_si128(map), mark), wanted)));
  const auto high = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(_mm_loadu_si128(map + 1), mark), wanted)));
  return low | high << 16;
#else
  uint32_t on_slot = 0;
  for (uint32_t k = 0; k < tile_edge; ++k) {
    if ((rows[k] | shared_row) == (slot | shared_row)) {
      on_slot |= 1u << k;
    }
  }
  return on_slot;
#endif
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
