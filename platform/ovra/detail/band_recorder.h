#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/detail/row_decoder.h"
#include "platform/ovra/detail/run_log.h"
#include "platform/ovra/detail/tile.h"

namespace Ovra::detail {

// Decides which one-colour runs of an image are recorded, band by band, in its run log (Run_Log)
// instead of being stored in the tiles, and when a band gives up recording; and makes, for the
// store, the pixels that a band's tiles take when its runs are stored. Holds the log and the
// memory that storing a band needs.
//
// A band is stored, and records again from empty, once its stream takes a quarter of what its
// pixels would (the log never takes much more than the page would, written pixel by pixel) or
// its runs, expanded, would take as much as its pixels. A band closes, taking every write into
// its tiles until the image is cleared, when the log has no memory for a run or the band has
// taken many single pixels: a page drawn pixel by pixel is written faster straight into its
// tiles. One-bit images and images of very many bands record nothing.
//
// The tiles, and when a band's runs are stored, are the store's (Tile_Store): it asks what a
// record needs next, and stores a band before anything else writes into its tiles.
class Band_Recorder {
 public:
  explicit Band_Recorder(const Image_Layout& layout);
  Band_Recorder(const Band_Recorder&) = delete;
  Band_Recorder& operator=(const Band_Recorder&) = delete;

  // The band records runs: it has not closed.
  [[nodiscard]] bool open(size_t band) const { return m_log.open(band); }
  // The band records runs and holds some.
  [[nodiscard]] bool holds_runs(size_t band) const { return m_log.open(band) && m_log.holds(band); }

  // What the store does after a record.
  enum class Next : uint8_t {
    nothing,  // the run is recorded
    store,    // the run is recorded, and the band's runs are to be stored in its tiles
    close,    // nothing is recorded: the band's runs are to be stored and the band closed
  };
  // Records run [x0, x1) of row ly of an open band in `value`. Inline, as the one step between
  // a line's span and the log.
  [[nodiscard]] Next record(size_t band, uint32_t ly, uint32_t x0, uint32_t x1, uint32_t value) {
    try {
      m_log.add(band, ly, x0, x1, value);
    } catch (const std::bad_alloc&) {
      return Next::close;
    }
    if (m_log.band_bytes(band) > m_band_bound || m_log.band_runs(band) > m_band_run_bound) {
      return Next::store;
    }
    return Next::nothing;
  }
  // Counts a single pixel that an open band is to record: false once the band has taken so many
  // that it is to close instead. A dot of a plot at 720 dpi is 16 pixels: a band takes 64 of
  // them before it gives up.
  [[nodiscard]] bool takes_pixel(size_t band) {
    constexpr uint32_t most_pixels = 1024;
    return m_log.count_pixel(band) <= most_pixels;
  }

  // Makes the pixels that the tiles a run of the band reaches take: their rows as they hold them
  // (past the image's last row too), read through `decoder`, with the band's runs over them.
  // Answers the first pixel of the band's first row; rows are stride() pixels apart, and tile tx
  // of the band starts at pixel tx * tile_edge of each. Pixel is the image's depth, 8 or 32 bits.
  template <typename Pixel>
  const Pixel* band_pixels(size_t band, const Tile* row_tiles, const Row_Decoder& decoder,
                           uint32_t clear_value);
  [[nodiscard]] size_t stride() const { return m_layout.tiles_across * tile_edge; }
  // After band_pixels: a run reaches tile tx of the band.
  [[nodiscard]] bool reached(size_t tx) const { return m_reached[tx] != 0; }
  // The band's runs are stored: it forgets them, and with `close` records nothing more.
  void stored(size_t band, bool close);

  // As Run_Log::expand and fill, for readers of rows of a band that holds runs.
  void expand(size_t band, uint32_t from, uint32_t to, Band_Runs& runs) const {
    m_log.expand(band, from, to, runs);
  }
  template <typename Pixel>
  void fill(size_t band, uint32_t ly, const Band_Runs& runs, Pixel* row) const {
    m_log.fill(band, ly, runs, row);
  }

  // Every band open and empty again.
  void reset() { m_log.reset(); }
  [[nodiscard]] size_t bytes() const { return m_log.bytes(); }
  [[nodiscard]] size_t bytes_reserved() const { return m_log.bytes_reserved(); }

 private:
  Image_Layout m_layout;
  Run_Log m_log;
  size_t m_band_bound;      // a band's stream is stored once it is longer
  size_t m_band_run_bound;  // or once it holds more runs
  Band_Runs m_band_runs;
  std::vector<std::byte> m_band_pixels;  // a band at full depth, while it is stored
  std::vector<uint8_t> m_reached;        // the band's tiles that runs reach, while it is stored
};

}  // namespace Ovra::detail
