// Images the front end scales and converts itself, made ready strip by strip, on a thread of their
// own when the process may run on more than one processor, so that the plotting thread only hands
// ready rows to the device. Each strip holds about 512 KiB of rows at most; a few strips' memory is
// kept and used again, one strip after another.
//
// Two forms, as the front end hands them over:
//   - rgb: 32-bit strips for the DCI image actions, blue, green, red, fourth byte a pixel, the
//     fourth byte 0 where the image is transparent, else 255; rows go together as one call;
//   - rows: rows in the format of the page's colour system for its rows action (RGB 32 bits
//     with the fourth byte 255, indexed bytes of the nearest palette entry, bitonal bits of the
//     renderer's format by whether a pixel is pure black), leaving out transparent pixels and
//     those outside the clip: rows without holes go together as rectangles, a row with holes as
//     one call a visible run, each repacked from its first pixel.
// A strip keeps each row it makes once: a device row that shows the same image row as the row
// above it (an image scaled up, without a clip) is a call of its own on the bytes of the row
// above, so its bytes are neither made nor copied again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "host/handoff_ring.h"
#include "host/host_image_source.h"
#include "host/png_image.h"
#include "host/processors.h"
#include "platform/corra/clip_rows.h"

class ZR_Contour_Set_Data;

namespace lindram::host {

// What to make: the image's device pixels x0 to x1 and y0 to y1 (y upward) under `map` (as
// Row_Sampler takes it).
struct Strip_Recipe {
  enum class Form : uint8_t { rgb, rows };
  Form form = Form::rgb;
  std::shared_ptr<const Png_Image> image;
  double map[9] = {};
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;
  // For rows: the page's colour system (0 indexed, 1 RGB, 2 bitonal), the renderer's bitonal
  // format, the clip (none: not clipped; it must outlive the producer and not change) and the
  // palette index nearest an RGB colour (red in bits 16 to 23); called on the producer's thread.
  int32_t color_system = 1;
  int32_t bitonal_format = 0;
  const ZR_Contour_Set_Data* clip = nullptr;
  std::function<uint8_t(uint32_t rgb)> nearest_index;
};

// One call of a strip: a rectangle, corners in device pixels, top row first, whose rows lie
// `stride` bytes apart from `offset` in the strip's bytes.
struct Strip_Call {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  size_t stride = 0;
  size_t offset = 0;
};

struct Ready_Strip {
  std::vector<uint8_t> bytes;  // what the calls need lies at their offsets; the rest is spare
  std::vector<Strip_Call> calls;
};

class Image_Strip_Producer {
 public:
  // Starts making strips, top strip first, on a thread of its own when `own_thread` is set and a
  // thread can be had, else one at a time in next().
  explicit Image_Strip_Producer(Strip_Recipe recipe, bool own_thread = several_processors());
  Image_Strip_Producer(const Image_Strip_Producer&) = delete;
  Image_Strip_Producer& operator=(const Image_Strip_Producer&) = delete;

  // The next strip, which stays as it is until the next call; null after the last. What the
  // making threw (running out of memory) is thrown here.
  const Ready_Strip* next();

 private:
  // The strip from device row m_next_top down; moves m_next_top below it.
  void make(Ready_Strip& strip);
  // Makes the row's bytes at the end of the strip's; false when it has holes (rows form): then
  // its runs are calls of their own and nothing of it can be shared.
  bool make_row(int32_t y, Ready_Strip& strip, size_t& used);
  // The row's bytes straight from its runs, one conversion a run: an RGB row without a clip
  // under an axis-aligned map. False when the row has holes, and nothing is made.
  bool make_row_from_runs(uint8_t* out);
  void make_runs(int32_t y, Ready_Strip& strip, size_t& used);
  void convert(int32_t first, int32_t last, uint8_t* out);
  // Clears the colours of row y that lie outside the clip.
  void hide_clipped(int32_t y);
  [[nodiscard]] size_t bytes_for(int32_t pixels) const;

  Strip_Recipe m_recipe;
  Row_Sampler m_sampler;
  int32_t m_width;
  size_t m_row_bytes;
  bool m_from_runs;  // rows are made from the sampler's runs
  int32_t m_next_top;
  // The producer's own working rows.
  std::vector<uint32_t> m_colours;
  std::vector<uint32_t> m_run_colours;
  std::vector<uint32_t> m_run_pixels;
  std::map<uint32_t, uint8_t> m_indexes;
  // The clip's runs of the rows, for rows under a clip; the producer's own, as they change
  // when asked.
  std::unique_ptr<corra::Clip_Rows> m_clip_rows;

  Handoff_Ring<Ready_Strip> m_ring;  // last: the making starts once everything above is made
};

}  // namespace lindram::host
