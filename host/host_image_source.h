// The host's image source (corra's Image_Source): it holds one decoded image and delivers it to a
// device band by band, scaled and converted to the kind the device asks for.
//
// What the source expects of a request beyond the band records' own fields (byte offsets of the
// 32-bit host's records, as platform/corra/image_source.h lists them):
//   - request_value (byte offset 32; the source's offset 36): the serial number of the source;
//     a request for another source gets no band.
//   - request_short (offset 44; the source's offset 40): the sampling; 0, nearest neighbour, is
//     the only one, any other value gets no band.
//   - map (offset 80; the source's offset 48): nine float64, row by row, of the projective map
//     from the centre (x + 0.5, y + 0.5, 1) of a device pixel to the image: (u, v, w); the pixel
//     shows image column floor(u / w) and row floor(v / w), row 0 at the image's top.
//
// The source rectangle is the image's device pixels, y growing upward; the device asks for the
// highest rows first and a band's row 0 is its top row (its y maximum). Pixels are converted as:
//   - indexed (8 bits): the nearest entry of the request's palette table, never the transparent
//     index (the int16 at 52), which transparent pixels get;
//   - two-level (2 bits, a byte each): black pixels (red, green and blue 0, the device's black)
//     take the code at 56, the others the code at 48; transparent ones the code at 52;
//   - one bit: black pixels the value at 56, others (transparent ones too) the value at 48;
//   - RGB (32 bits): red, green, blue, fourth byte in this byte order; the fourth byte is 0 where
//     transparent, else 255, and an opaque pixel that has the request's key colour is moved off
//     it by one step of blue, so that the device does not skip it.
// A pixel is transparent when its alpha is below 128, when it lies outside the image, or outside
// the request's clip polygon (even-odd, tested at the pixel's point).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/png_image.h"
#include "platform/corra/image_source.h"

namespace lindram::host {

// The image's colour (R, G, B, A from the lowest byte) at the device pixel (x, y) under the map;
// alpha 0 outside the image.
uint32_t sample_pixel(const Png_Image& image, const double (&map)[9], int32_t x, int32_t y);

// The colours of a row of device pixels x0 to x0 + width - 1 under the map, as sample_pixel gives
// them; a map that scales and moves without turning (the host's placements) has its columns
// found once.
class Row_Sampler {
 public:
  Row_Sampler(const Png_Image& image, const double (&map)[9], int32_t x0, int32_t width);
  void row(int32_t y, uint32_t* colours) const;
  // The image row that device row y shows when every pixel of the row shows the same one
  // (an axis-aligned map), else -2; -1 when it shows none. Rows that show the same image row
  // have the same colours.
  [[nodiscard]] int64_t image_row(int32_t y) const;
  // Whether the sampler serves these columns under this map.
  [[nodiscard]] bool serves(const double (&map)[9], int32_t x0, int32_t width) const;

  // Under an axis-aligned map a row is runs of pixels that show one image column each (-1: none),
  // left to right; the run colours of a row then say the whole row, one colour a run, as `row`
  // gives them. An image scaled up has far fewer runs than pixels.
  struct Run {
    int32_t column;
    int32_t count;
  };
  [[nodiscard]] bool axis_aligned() const { return m_axis_aligned; }
  [[nodiscard]] std::span<const Run> runs() const { return m_runs; }
  void run_colours(int32_t y, uint32_t* colours) const;

 private:
  // The colour a run shows on a device row that shows `image_row` (negative: none).
  [[nodiscard]] uint32_t run_colour(const Run& run, int64_t image_row) const;

  const Png_Image& m_image;
  double m_map[9];
  int32_t m_x0;
  int32_t m_width;
  bool m_axis_aligned;
  std::vector<Run> m_runs;
};

class Host_Image_Source {
 public:
  // What a test can make the source do at a given band (counted from 1).
  enum class Fault : uint8_t { none, no_band, status_word, wide_stride };

  // One call the device made: a fetch with the request it passed, or a release; and the source's
  // fetching byte at that moment.
  struct Event {
    bool fetch = true;
    Image_Band_Request request{};
    uint8_t fetching = 0;
  };

  // `x_min` to `y_max`: the image's device pixels (inclusive, y upward). The map as above.
  Host_Image_Source(std::shared_ptr<const Png_Image> image, int32_t x_min, int32_t y_min,
                    int32_t x_max, int32_t y_max, const double (&map)[9]);
  Host_Image_Source(const Host_Image_Source&) = delete;
  Host_Image_Source& operator=(const Host_Image_Source&) = delete;

  // The record handed to the device; it points back at this object.
  [[nodiscard]] Image_Source& record() { return m_record; }

  [[nodiscard]] bool has_transparency() const { return m_has_transparency; }

  void inject(Fault fault, int band) {
    m_fault = fault;
    m_fault_band = band;
  }
  [[nodiscard]] const std::vector<Event>& events() const { return m_events; }
  void record_events(bool on) { m_recording = on; }

  // The map from device pixels of an image placed with its top left corner at (left, top) and
  // its bottom right at (right, bottom), in device units, onto an image of width x height.
  static void placement_map(double left, double top, double right, double bottom, int32_t width,
                            int32_t height, double (&map)[9]);

 private:
  static Image_Band* fetch(Image_Band_Request* request, void* user_value, void** second_user_value);
  static void release(Image_Band* band, void* user_value, void* second_user_value);
  Image_Band* fill_band(const Image_Band_Request& request);

  std::shared_ptr<const Png_Image> m_image;
  Image_Source m_record;
  int32_t m_serial;
  bool m_has_transparency = false;
  Image_Band m_band;
  std::vector<uint8_t> m_rows;
  std::vector<uint32_t> m_row_colours;
  // Bands of one image share their columns: the sampler is made again only when they change.
  std::unique_ptr<Row_Sampler> m_sampler;
  int m_bands = 0;
  Fault m_fault = Fault::none;
  int m_fault_band = 0;
  bool m_recording = false;
  std::vector<Event> m_events;
};

}  // namespace lindram::host
