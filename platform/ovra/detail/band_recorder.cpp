/*
 * Implements the recorder's size bounds, the pixels a band needs before its runs are stored, and
 * what happens once a band has been stored. band_pixels reads only the tiles that a run reaches
 * and then paints the band's runs over those rows. The store calls stored afterwards to empty or
 * close the band.
 */
#include "platform/ovra/detail/band_recorder.h"

#include <algorithm>

namespace Ovra::detail {
namespace {

constexpr uint32_t edge = tile_edge;

// One-colour runs are recorded only in images of at most this many bands (a 720 dpi roll some
// 70 m long), which keeps the log's band table small beside the tile table.
constexpr size_t max_logged_bands = size_t{1} << 16;

}  // namespace

// The log gets one entry per band, or none at all for one-bit or over-tall images. For rows of
// 1000 bytes the byte bound is max(65536, 1000*32/4 = 8000), so 65536.
Band_Recorder::Band_Recorder(const Image_Layout& layout)
    : m_layout(layout),
      m_log(layout.bits != 1 && layout.tiles_down <= max_logged_bands ? layout.tiles_down : 0),
      m_band_bound(std::max(size_t{64} << 10, layout.row_bytes * tile_edge / 4)),
      m_band_run_bound(std::max(size_t{64} << 10, layout.row_bytes * tile_edge) /
                       sizeof(Band_Runs::Run)) {}

template <typename Pixel>
const Pixel* Band_Recorder::band_pixels(size_t band, const Tile* row_tiles,
                                        const Row_Decoder& decoder, uint32_t clear_value) {
  const size_t across = m_layout.tiles_across;
  const size_t stride = across * edge;
  // Sized for tile_edge rows of stride pixels at this depth; resize keeps its capacity, so later
  // bands reuse the memory.
  m_band_pixels.resize(stride * edge * sizeof(Pixel));
  m_reached.assign(across, 0);
  // mark_tiles flags each tile of the band that a run reaches; expand then lists the band's runs
  // across the full width.
  m_log.mark_tiles(band, m_reached.data());
  m_log.expand(band, 0, static_cast<uint32_t>(m_layout.width), m_band_runs);
  auto* pixels = reinterpret_cast<Pixel*>(m_band_pixels.data());
  for (uint32_t ly = 0; ly < edge; ++ly) {
    Pixel* row = pixels + ly * stride;
    // Neighbouring reached tiles are read in a single call. With reached = 0,1,1,0,1, one read
    // covers tiles 1 and 2 and another covers tile 4. Unreached tiles keep whatever the buffer
    // held.
    for (size_t tx = 0; tx < across;) {
      if (m_reached[tx] == 0) {
        ++tx;
        continue;
      }
      size_t end = tx + 1;
      while (end < across && m_reached[end] != 0) {
        ++end;
      }
      decoder.read(row_tiles, across, ly, clear_value, static_cast<int32_t>(tx * edge),
                   static_cast<int32_t>((end - tx) * edge), row + tx * edge);
      tx = end;
    }
    // Runs are painted after the tile pixels are read, so they overwrite what the tiles held.
    m_log.fill(band, ly, m_band_runs, row);
  }
  return pixels;
}

// Explicit instantiations for the two depths the header allows, 8 and 32 bits.
template const uint8_t* Band_Recorder::band_pixels(size_t band, const Tile* row_tiles,
                                                   const Row_Decoder& decoder,
                                                   uint32_t clear_value);
template const uint32_t* Band_Recorder::band_pixels(size_t band, const Tile* row_tiles,
                                                    const Row_Decoder& decoder,
                                                    uint32_t clear_value);

// With close the band stops recording; otherwise drop empties it so that it records again from
// nothing.
void Band_Recorder::stored(size_t band, bool close) {
  if (close) {
    m_log.close(band);
  } else {
    m_log.drop(band);
  }
}

}  // namespace Ovra::detail
