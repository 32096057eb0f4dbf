/*
 * Serves device bands for the image source: the device calls the static `fetch` and `release`
 * through the record, and `fetch` counts bands, applies an injected fault and hands the request to
 * `fill_band`. That checks the request (serial, sampling, a band inside the source rectangle, a
 * known kind and depth), samples each band row through a Row_Sampler kept while the map and
 * columns stay the same, clips it, converts it into `m_rows` and returns `m_band`, which points
 * there. A band is overwritten by the next fetch of the same source. Nearest palette entries are
 * remembered per thread in a Nearest_Cache.
 */
#include "host/host_image_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/corra/zr_contour_set_data.h"

namespace lindram::host {
namespace {

// Starts at 1 and is atomic, so sources made on different threads still get distinct serials; each
// request carries the serial back in request_value.
std::atomic<int32_t> next_serial{1};

uint32_t red(uint32_t c) { return c & 0xFFu; }
uint32_t green(uint32_t c) { return (c >> 8) & 0xFFu; }
uint32_t blue(uint32_t c) { return (c >> 16) & 0xFFu; }
// Alpha sits in the top byte; a pixel is opaque at opaque_alpha or above.
bool opaque(uint32_t c) { return (c >> 24) >= opaque_alpha; }
// The bitonal page's black, as the device decides it for every colour it is given.
bool black(uint32_t c) { return (c & 0x00FFFFFFu) == 0; }

// Bytes of one band row, padded to a multiple of four; two-bit rows take a byte a pixel, as
// eight-bit ones do. Example: width 10 at 1 bit gives (10 + 31) >> 3 = 5, padded down to 4; at 8
// bits (80 + 31) >> 3 = 13 gives 12.
int32_t row_bytes(int16_t bits, int32_t width) {
  const auto w = static_cast<int64_t>(width);
  switch (bits) {
    case 32: return static_cast<int32_t>(4 * w);
    case 1: return static_cast<int32_t>(((w + 31) >> 3) & ~int64_t{3});
    default: return static_cast<int32_t>(((8 * w + 31) >> 3) & ~int64_t{3});
  }
}

// The entry of the palette table (256 x R, G, B) nearest to the colour, never `skip`.
uint8_t nearest_entry(const uint8_t* table, uint32_t colour, int skip) {
  // -1 means none chosen yet; the strict comparison keeps the lowest index among equally near
  // entries.
  int best = -1;
  int64_t best_distance = 0;
  for (int k = 0; k < 256; ++k) {
    if (k == skip) continue;
    const int64_t dr = int64_t{table[3 * k]} - red(colour);
    const int64_t dg = int64_t{table[3 * k + 1]} - green(colour);
    const int64_t db = int64_t{table[3 * k + 2]} - blue(colour);
    const int64_t distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best_distance) {
      best = k;
      best_distance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

// Nearest palette entries of the colours of one image, found once an image.
class Nearest_Cache {
 public:
  // The key drops alpha; the slot is the top 16 bits of a 32-bit multiplicative hash, so 0 to
  // 65535. Keys are stored plus one, so 0 marks an empty slot, and a colour landing on a taken
  // slot replaces it. Neither the table nor `skip` is part of the key, so results hold only until
  // the caller resets.
  uint8_t find(const uint8_t* table, uint32_t colour, int skip) {
    const uint32_t key = colour & 0x00FFFFFFu;
    const size_t slot = (key * 0x9E3779B1u) >> 16;
    if (m_keys[slot] != key + 1) {
      m_keys[slot] = key + 1;
      m_values[slot] = nearest_entry(table, key, skip);
    }
    return m_values[slot];
  }
  // Stored keys are never 0, so zeroing empties every slot.
  void reset() { std::fill(m_keys.begin(), m_keys.end(), 0u); }

 private:
  std::vector<uint32_t> m_keys = std::vector<uint32_t>(65536, 0u);
  std::vector<uint8_t> m_values = std::vector<uint8_t>(65536, 0);
};

}  // namespace

// Samples at the pixel's centre and divides by w; the negated test also gives 0 when w is 0 and u
// or v become infinite or NaN. Truncation equals floor because u and v are then non-negative.
uint32_t sample_pixel(const Png_Image& image, const double (&map)[9], int32_t x, int32_t y) {
  const double cx = x + 0.5;
  const double cy = y + 0.5;
  const double w = map[6] * cx + map[7] * cy + map[8];
  const double u = (map[0] * cx + map[1] * cy + map[2]) / w;
  const double v = (map[3] * cx + map[4] * cy + map[5]) / w;
  if (!(u >= 0 && v >= 0 && u < image.width && v < image.height)) return 0;
  return image.rgba(static_cast<int32_t>(u), static_cast<int32_t>(v));
}

// A map with no shear or perspective term and a non-zero constant w makes u depend on x alone, so
// columns are found once as runs. Example: map[0] = 0.5, map[2] = 0, map[8] = 1, x0 = 0, width 4
// gives u = 0.25, 0.75, 1.25, 1.75, that is runs {0, 2} and {1, 2}.
Row_Sampler::Row_Sampler(const Png_Image& image, const double (&map)[9], int32_t x0, int32_t width)
    : m_image(image),
      m_map{},
      m_x0(x0),
      m_width(width),
      m_axis_aligned(map[1] == 0 && map[3] == 0 && map[6] == 0 && map[7] == 0 && map[8] != 0) {
  std::copy(std::begin(map), std::end(map), std::begin(m_map));
  if (!m_axis_aligned) return;
  for (int32_t i = 0; i < width; ++i) {
    const double u = (map[0] * (x0 + i + 0.5) + map[2]) / map[8];
    const int32_t column = u >= 0 && u < image.width ? static_cast<int32_t>(u) : -1;
    if (!m_runs.empty() && m_runs.back().column == column) {
      ++m_runs.back().count;
    } else {
      m_runs.push_back({column, 1});
    }
  }
}

// All nine entries must be exactly equal; any change of map rebuilds the sampler.
bool Row_Sampler::serves(const double (&map)[9], int32_t x0, int32_t width) const {
  return x0 == m_x0 && width == m_width && std::equal(std::begin(map), std::end(map), m_map);
}

int64_t Row_Sampler::image_row(int32_t y) const {
  if (!m_axis_aligned) return -2;
  const double v = (m_map[4] * (y + 0.5) + m_map[5]) / m_map[8];
  return v >= 0 && v < m_image.height ? static_cast<int64_t>(v) : -1;
}

// Colour 0 has alpha 0, so a pixel outside the image is transparent.
uint32_t Row_Sampler::run_colour(const Run& run, int64_t image_row) const {
  return image_row < 0 || run.column < 0
             ? 0u
             : m_image.rgba(run.column, static_cast<int32_t>(image_row));
}

// `colours` needs room for one colour per run.
void Row_Sampler::run_colours(int32_t y, uint32_t* colours) const {
  const int64_t image_row = this->image_row(y);
  for (const Run& run : m_runs) *colours++ = run_colour(run, image_row);
}

// `colours` needs room for `m_width` colours.
void Row_Sampler::row(int32_t y, uint32_t* colours) const {
  if (!m_axis_aligned) {
    for (int32_t i = 0; i < m_width; ++i) colours[i] = sample_pixel(m_image, m_map, m_x0 + i, y);
    return;
  }
  const int64_t image_row = this->image_row(y);
  for (const Run& run : m_runs)
    colours = std::fill_n(colours, run.count, run_colour(run, image_row));
}

Host_Image_Source::Host_Image_Source(std::shared_ptr<const Png_Image> image, int32_t x_min,
                                     int32_t y_min, int32_t x_max, int32_t y_max,
                                     const double (&map)[9])
    : m_image(std::move(image)), m_serial(next_serial++) {
  m_record.x_min = x_min;
  m_record.y_min = y_min;
  m_record.x_max = x_max;
  m_record.y_max = y_max;
  m_record.fetch = &Host_Image_Source::fetch;
  m_record.release = &Host_Image_Source::release;
  // fill_band refuses any request whose request_value is not this serial.
  m_record.request_value = m_serial;
  m_record.request_short = 0;
  std::copy(std::begin(map), std::end(map), std::begin(m_record.map));
  // The device calls back with this pointer, so the object must outlive the device's use of the
  // record; copying is deleted.
  m_record.user_value = this;
  // RGB images test every pixel's alpha; indexed ones test the palette colours and the separate
  // alpha table.
  if (m_image->kind == Png_Image::Kind::rgb) {
    m_has_transparency = std::any_of(m_image->pixels.begin(), m_image->pixels.end(),
                                     [](uint32_t c) { return !opaque(c); });
  } else {
    m_has_transparency = std::any_of(m_image->palette.begin(), m_image->palette.end(),
                                     [](uint32_t c) { return !opaque(c); }) ||
                         std::any_of(m_image->alpha.begin(), m_image->alpha.end(),
                                     [](uint8_t a) { return a < opaque_alpha; });
  }
  m_record.transparent_marked = m_has_transparency ? 1 : 0;
}

// Example: left 0, top 100, right 200, bottom 0, width 400, height 200 gives sx = sy = 2, u = 2x
// and v = 200 - 2y, so device y 100 shows image row 0, the image's top.
void Host_Image_Source::placement_map(double left, double top, double right, double bottom,
                                      int32_t width, int32_t height, double (&map)[9]) {
  const double sx = width / (right - left);
  const double sy = height / (top - bottom);
  const double result[9] = {sx, 0, -left * sx, 0, -sy, top * sy, 0, 0, 1};
  std::copy(std::begin(result), std::end(result), std::begin(map));
}

// The event is recorded before counting; every fetch counts, failed ones too, so the fault band is
// counted from 1 over all fetches.
Image_Band* Host_Image_Source::fetch(Image_Band_Request* request, void* user_value, void**) {
  auto* self = static_cast<Host_Image_Source*>(user_value);
  if (self->m_recording) self->m_events.push_back({true, *request, self->m_record.fetching});
  const int band = ++self->m_bands;
  if (self->m_fault == Fault::no_band && band == self->m_fault_band) return nullptr;
  return self->fill_band(*request);
}

// Nothing is freed: the band's storage is reused by the next fetch.
void Host_Image_Source::release(Image_Band*, void* user_value, void*) {
  auto* self = static_cast<Host_Image_Source*>(user_value);
  if (self->m_recording) self->m_events.push_back({false, {}, self->m_record.fetching});
}

Image_Band* Host_Image_Source::fill_band(const Image_Band_Request& request) {
  if (request.request_value != m_serial || request.request_short != 0) return nullptr;
  const int32_t x0 = request.band_x_min;
  const int32_t x1 = request.band_x_max;
  const int32_t y0 = request.band_y_min;
  const int32_t y1 = request.band_y_max;
  // The band must lie inside the source rectangle, both ends inclusive.
  if (x0 > x1 || y0 > y1 || x0 < m_record.x_min || x1 > m_record.x_max || y0 < m_record.y_min ||
      y1 > m_record.y_max) {
    return nullptr;
  }
  const int16_t bits = request.bits_per_pixel;
  const int32_t kind = request.pixel_kind;
  const bool known = (kind == IMAGE_KIND_INDEXED && (bits == 8 || bits == 2)) ||
                     (kind == IMAGE_KIND_ONE_BIT && bits == 1) ||
                     (kind == IMAGE_KIND_RGB && bits == 32);
  // Only eight-bit indexed bands read the palette table.
  if (!known || (bits == 8 && request.palette == nullptr)) return nullptr;

  const int32_t width = x1 - x0 + 1;
  const int32_t rows = y1 - y0 + 1;
  int32_t stride = row_bytes(bits, width);
  // The injected wide stride pads each row by 64 bytes the device must skip.
  if (m_fault == Fault::wide_stride && m_bands == m_fault_band) stride += 64;
  // Only the one-bit rows need clearing: every other kind writes each byte it hands over, and
  // the bytes past a row's pixels are never read.
  m_rows.resize(static_cast<size_t>(stride) * static_cast<size_t>(rows));
  m_row_colours.resize(static_cast<size_t>(width));

  // The polygon is pairs of x, y, hence twice the point count.
  const std::span<const int32_t> clip =
      request.clip_polygon != nullptr && request.clip_point_count > 0
          ? std::span<const int32_t>(request.clip_polygon,
                                     2 * static_cast<size_t>(request.clip_point_count))
          : std::span<const int32_t>{};
  const int transparent_index = read_int16(request.transparent);
  const int16_t background = read_int16(request.background);
  const int16_t foreground = read_int16(request.foreground);
  // Shared by every source on this thread; entries hold for one palette and transparent index, so
  // the cache is emptied when the stamp or the asking source changes.
  static thread_local Nearest_Cache cache;
  static thread_local int32_t cached_stamp = 0;
  static thread_local const void* cached_image = nullptr;
  if (bits == 8 && (request.stamp != cached_stamp || cached_image != this)) {
    cache.reset();
    cached_stamp = request.stamp;
    cached_image = this;
  }

  // The map comes with the request (the device copies the source's).
  if (!m_sampler || !m_sampler->serves(request.map, x0, width)) {
    m_sampler = std::make_unique<Row_Sampler>(*m_image, request.map, x0, width);
  }
  const Row_Sampler& sampler = *m_sampler;
  // Starts at -2, so the first row is always converted.
  int64_t previous_image_row = -2;
  for (int32_t j = 0; j < rows; ++j) {
    // Band row 0 is the band's top, its y maximum.
    const int32_t y = y1 - j;
    uint8_t* out = m_rows.data() + static_cast<size_t>(stride) * static_cast<size_t>(j);
    // An image scaled up shows each of its rows on several device rows: without a clip they
    // convert alike, so the row before is copied.
    const int64_t image_row = sampler.image_row(y);
    // Rows that both show no image row (-1) are copied too: both are wholly transparent.
    if (clip.empty() && image_row != -2 && image_row == previous_image_row) {
      std::memcpy(out, out - stride, static_cast<size_t>(stride));
      continue;
    }
    previous_image_row = image_row;
    uint32_t* colours = m_row_colours.data();
    sampler.row(y, colours);
    if (!clip.empty()) {
      for (int32_t i = 0; i < width; ++i) {
        // Transparent pixels are already 0; only opaque ones need the point test.
        if (opaque(colours[i]) && !ZR_Contour_Set_Data::polygon_inside(clip, x0 + i, y)) {
          colours[i] = 0;
        }
      }
    }
    switch (bits) {
      case 8:
        for (int32_t i = 0; i < width; ++i) {
          out[i] = opaque(colours[i]) ? cache.find(request.palette, colours[i], transparent_index)
                                      : static_cast<uint8_t>(transparent_index);
        }
        break;
      case 2:
        for (int32_t i = 0; i < width; ++i) {
          const uint32_t c = colours[i];
          out[i] = static_cast<uint8_t>(!opaque(c) ? transparent_index
                                        : black(c) ? foreground
                                                   : background);
        }
        break;
      case 1:
        // Clears the padding as well; pixel i is bit 7 - (i & 7) of byte i / 8, and only the low
        // bit of the foreground or background code is written.
        std::fill(out, out + stride, uint8_t{0});
        for (int32_t i = 0; i < width; ++i) {
          const uint32_t c = colours[i];
          if (((opaque(c) && black(c)) ? foreground : background) & 1) {
            out[i >> 3] = static_cast<uint8_t>(out[i >> 3] | (0x80u >> (i & 7)));
          }
        }
        break;
      default: {
        // The request's three key bytes land in memory in the order red, green, blue, as the
        // pixel's colour bytes.
        uint32_t key = 0;
        std::memcpy(&key, request.transparent, 3);
        auto* pixels = reinterpret_cast<uint32_t*>(out);
        for (int32_t i = 0; i < width; ++i) {
          const uint32_t c = colours[i];
          uint32_t value = opaque(c) ? (c | 0xFF000000u) : (c & 0x00FFFFFFu);
          // An opaque pixel of the key colour is moved off it by one step of blue.
          if ((value & 0x00FFFFFFu) == key && (value >> 24) != 0) value ^= 0x00010000u;
          pixels[i] = value;
        }
        break;
      }
    }
  }
  // Cleared on every band; the returned pointer stays valid until this source's next fetch.
  m_band = Image_Band{};
  m_band.rows = m_rows.data();
  m_band.stride = stride;
  // The injected status word marks this band as failed to the device.
  if (m_fault == Fault::status_word && m_bands == m_fault_band) m_band.status = 1;
  return &m_band;
}

}  // namespace lindram::host
