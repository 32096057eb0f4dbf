#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/detail/run_fill.h"

namespace Ovra::detail {

// The runs of one band, cut to a range of columns, row by row in the order they were written.
struct Band_Runs {
  using Run = Value_Run;
  static constexpr size_t none = ~size_t{0};

  size_t band = none;  // what the runs were expanded from, for whoever keeps them
  uint64_t changes = 0;
  uint32_t from = 0;
  uint32_t to = 0;
  // There was no memory to expand the runs: rows take them from the band's stream.
  bool streamed = false;
  // Runs of band row ly are runs[start[ly]] up to runs[start[ly + 1]].
  std::array<uint32_t, tile_edge + 1> start{};
  std::vector<Run> runs;

  // The runs of band row ly.
  [[nodiscard]] std::span<const Run> row(uint32_t ly) const {
    return {runs.data() + start[ly], runs.data() + start[ly + 1]};
  }
};

// One-colour runs written into an image, recorded in the order they came, per band of one tile
// row, where storing them in tiles would touch tile after tile all over the page: a line drawing
// crosses each tile many times, a line at a time. A band's runs are a stream of small commands:
// a run that repeats the one on the row above (a vertical line), or moves its ends by a few
// pixels (a slanted one), costs a byte, so a band of a line drawing takes a few bytes a line.
// Readers apply the runs over the tiles' rows; the image stores a band's runs in its tiles when
// a run of several colours or many single pixels arrive there, when its clear value changes,
// when statistics are taken, or when the band's stream grows past a bound.
//
// Streams are kept in chunks carved from blocks of the process's pool.
class Run_Log {
 public:
  // With no bands nothing is ever recorded: the image stores every write in its tiles. Rows are
  // filled with the widest run fill the processor has when the log is made (run_fill.h).
  explicit Run_Log(size_t bands);
  ~Run_Log();
  Run_Log(const Run_Log&) = delete;
  Run_Log& operator=(const Run_Log&) = delete;

  // Records run [x0, x1) of row ly of the band in `value`. Throws std::bad_alloc, with nothing
  // recorded, when no chunk can be had.
  void add(size_t band, uint32_t ly, uint32_t x0, uint32_t x1, uint32_t value);
  [[nodiscard]] bool holds(size_t band) const { return m_bands[band].head != nullptr; }
  // A closed band records nothing until reset: its writes go to the tiles.
  [[nodiscard]] bool open(size_t band) const {
    return band < m_bands.size() && !m_bands[band].closed;
  }
  // Fills the runs of band row ly, as `runs` expanded them, over `row`, which holds columns
  // runs.from .. runs.to - 1; runs that could not be expanded are read from the stream.
  void fill(size_t band, uint32_t ly, const Band_Runs& runs, uint32_t* row) const;
  void fill(size_t band, uint32_t ly, const Band_Runs& runs, uint8_t* row) const;
  // Sets reached[tx] for every tile column tx a run of the band reaches.
  void mark_tiles(size_t band, uint8_t* reached) const;
  // Forgets the band's runs; close also closes it.
  void drop(size_t band);
  void close(size_t band);
  // Bytes of the band's stream, and the runs it holds.
  [[nodiscard]] size_t band_bytes(size_t band) const { return m_bands[band].bytes; }
  [[nodiscard]] size_t band_runs(size_t band) const { return m_bands[band].runs; }
  // Counts a single pixel the band records; answers how many it has recorded since it was last
  // emptied.
  uint32_t count_pixel(size_t band) { return ++m_bands[band].pixels; }
  // The band's runs cut to columns [from, to), for band row ly in runs[start[ly]] on; without
  // the memory for them, `out` says they are to be read from the stream.
  void expand(size_t band, uint32_t from, uint32_t to, Band_Runs& out) const;
  // Every band open and empty again.
  void reset();

  // Bytes of every band's stream.
  [[nodiscard]] size_t bytes() const { return m_bytes; }
  // Chunk memory taken from the pool, in use or free.
  [[nodiscard]] size_t bytes_reserved() const;

 private:
  struct Band {
    std::byte* head = nullptr;  // first chunk
    std::byte* tail = nullptr;  // next free byte of the last chunk
    uint8_t* repeat = nullptr;  // count of the last command, while it is a repeat that can grow
    size_t bytes = 0;
    uint32_t ly = 0;  // the last run
    uint32_t x0 = 0;
    uint32_t x1 = 0;
    uint32_t value = 0;
    uint32_t runs = 0;
    uint32_t pixels = 0;  // single pixels recorded
    bool closed = false;
  };

  std::byte* new_chunk();
  // The band's first chunk, or another chained to the last one when the command that comes
  // may not fit.
  void make_room(Band& band);
  template <typename Visit>
  void visit(const Band& band, const Visit& run) const;
  template <typename Pixel>
  void fill_row(size_t band, uint32_t ly, const Band_Runs& runs, Pixel* row) const;

  Run_Fill m_fill;
  std::vector<Band> m_bands;
  std::vector<std::byte*> m_blocks;
  std::byte* m_next = nullptr;  // chunks not handed out yet, in the last block
  std::byte* m_end = nullptr;
  std::byte* m_free = nullptr;  // chunks handed back
  size_t m_bytes = 0;
};

}  // namespace Ovra::detail
