#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ovra/detail/band_recorder.h"
#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/detail/row_decoder.h"
#include "platform/ovra/detail/run_log.h"
#include "platform/ovra/detail/tile.h"
#include "platform/ovra/detail/tile_coding.h"
#include "platform/ovra/detail/tile_kernels.h"
#include "platform/ovra/detail/tile_writer.h"

namespace Ovra {
class ImageContext;
class RowReader;
struct ImageStatistics;
}  // namespace Ovra

namespace Ovra::detail {

// The pixels of one image: a table of tile headers, the clear value, the write contexts and row
// readers attached to the image, and the count of changes; the tiles' storage is written through
// a Tile_Writer, and the one-colour runs written since a band's tiles last took writes are
// recorded by a Band_Recorder. The store is the one door: every write and read of the image
// comes through it, and it keeps a band's recorded runs and its tiles apart (a band's runs are
// stored in its tiles before anything else writes into them, and readers see both).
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
  // The tile kernels of the width chosen when the image was made.
  [[nodiscard]] const Tile_Kernels& kernels() const { return m_writer.kernels(); }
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
  void write(Tile& tile, uint32_t lx, uint32_t ly, uint32_t value, bool many_colours = false) {
    ++m_changes;
    if (tile.kind == Tile_Kind::untouched) {
      touch(tile);
    }
    m_writer.write(tile, lx, ly, value, many_colours);
  }
  // Stores the n pixels `values` (already reduced to the image's depth, one 32-bit value a
  // pixel) from (lx, ly) on along one tile row; `one_colour` says they are all values[0], and
  // then no other value is read. The tile goes at once to the storage that the colours it then
  // holds need, instead of one step a new colour: a palette as long as it holds at most 16
  // colours, whatever its neighbours hold.
  // A run of one colour into part of a row costs a lookup and a few word stores, whatever its
  // length. A whole tile row is stored in the slot of an equal neighbour if there is one, and a
  // tile whose rows all come to hold one colour becomes uniform again. `from_row` says a row
  // writer is on its way (a full tile is counted again once its last row is written).
  void write_run(Tile& tile, uint32_t lx, uint32_t ly, uint32_t n, const uint32_t* values,
                 bool one_colour, bool from_row = true) {
    ++m_changes;
    if (tile.kind == Tile_Kind::untouched) {
      touch(tile);
    }
    m_writer.write_run(tile, lx, ly, n, values, one_colour, from_row);
  }
  // Row ly of a palette-coded tile takes the contents of row ly - 1, by naming its slot: a row
  // writer saw that it writes the same pixels again.
  void repeat_row_above(Tile& tile, uint32_t ly) {
    ++m_changes;
    m_writer.repeat_row_above(tile, ly);
  }
  // Row y's band records one-colour runs (log_run) instead of storing them in its tiles.
  [[nodiscard]] bool logs_row(int32_t y) const {
    return m_recorder.open(static_cast<size_t>(y >> tile_shift));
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
  // Makes an untouched tile uniform in the clear value of the moment, as its first write does.
  void touch(Tile& tile);
  // Stores the band's runs in its tiles, and with `close` closes it. An image that cannot get
  // the storage fails.
  void store_runs(size_t band, bool close);
  void close_band(size_t band) { store_runs(band, true); }
  template <typename Pixel>
  void store_band(size_t band);

  Image_Layout m_layout;
  uint32_t m_clear_value;
  struct Free {
    void operator()(Tile* tiles) const;
  };
  std::unique_ptr<Tile[], Free> m_tiles;
  bool m_written = false;  // some tile is no longer untouched
  bool m_failed = false;
  uint64_t m_changes = 0;
  std::vector<ImageContext*> m_contexts;
  std::vector<RowReader*> m_readers;
  Row_Decoder m_decoder;
  Tile_Writer m_writer;
  Band_Recorder m_recorder;
};

}  // namespace Ovra::detail
