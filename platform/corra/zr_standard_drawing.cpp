/*
 * Draws host-side images into a renderer by cutting their pixels into row runs and handing each
 * run to the device's row action for its colour system. draw_image clips a 32-bit image to the
 * renderer's window and skips transparent pixels and pixels outside the rendition's contour set.
 * Each unbroken run goes to Row_Writer, which passes it on as RGB, as nearest-palette indices or
 * as packed bits. Every public entry point records the call first when recording is on, then
 * draws. The bitonal entry copies the caller's bit rows and inverts them when the caller's format
 * differs from the page's.
 */
#include "platform/corra/zr_standard_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/corra/zr_bitonal_format.h"
#include "platform/corra/zr_renderer_actions.h"
#include "platform/corra/zr_renderer_data.h"
#include "platform/corra/zr_rendition.h"
#include "platform/corra/zr_shared_image.h"
#include "platform/corra/zr_standard_calls.h"

namespace {

// Colour-system values as read from the renderer options; Row_Writer picks its conversion from
// them, and any other value draws nothing.
constexpr int32_t indexed_system = 0;
constexpr int32_t rgb_system = 1;
constexpr int32_t bitonal_system = 2;

// The option already in force wins; the requested one is used only while the current one is unset.
template <class T>
std::optional<T> current_or_requested(const std::optional<T>& current,
                                      const std::optional<T>& requested) {
  return current ? current : requested;
}

// The renderer's window: points from 0 to the window's size, both inclusive.
struct Window {
  int64_t width;
  int64_t height;
};

// With no window size in either the current or the requested options, there is nothing to clip
// against, so draw_image draws nothing.
std::optional<Window> window_of(const ZR_Renderer_Data& device) {
  const auto size = current_or_requested(device.get_current_renderer_options().window_size(),
                                         device.get_requested_renderer_options().window_size());
  if (!size) return std::nullopt;
  return Window{size->x, size->y};
}

// The palette entry nearest to a colour, first of equals; colours seen before are remembered.
class Nearest_Index {
 public:
  explicit Nearest_Index(const ZR_Palette& palette) {
    for (int i = 0; i < ZR_Palette::size; ++i)
      m_colors[static_cast<std::size_t>(i)] = palette.get_entry(i);
  }

  // Only the single colour of the previous call is cached, so a run of equal pixels costs one
  // search. Distance is the squared RGB difference, and the strict comparison keeps the lowest
  // index among ties.
  uint8_t operator()(uint32_t rgb) {
    if (m_last && *m_last == rgb) return m_last_index;
    long best = -1;
    uint8_t best_index = 0;
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
      const long dr =
          static_cast<long>((m_colors[i] >> 16) & 0xFF) - static_cast<long>((rgb >> 16) & 0xFF);
      const long dg =
          static_cast<long>((m_colors[i] >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
      const long db = static_cast<long>(m_colors[i] & 0xFF) - static_cast<long>(rgb & 0xFF);
      const long distance = dr * dr + dg * dg + db * db;
      if (best < 0 || distance < best) {
        best = distance;
        best_index = static_cast<uint8_t>(i);
      }
    }
    m_last = rgb;
    m_last_index = best_index;
    return best_index;
  }

 private:
  std::array<uint32_t, ZR_Palette::size> m_colors{};
  std::optional<uint32_t> m_last;
  uint8_t m_last_index = 0;
};

// Writes the runs of one image row through the rows action of the device's colour system.
class Row_Writer {
 public:
  // The colour system falls back to -1 when neither the current nor the requested options name
  // one, which makes write do nothing. Only the indexed system builds a palette matcher, and a
  // default ZR_Palette is used when none is set.
  Row_Writer(ZR_Renderer_Data& device, const ZR_Rendition* rendition)
      : m_device(device), m_rendition(rendition) {
    const ZR_Renderer_Options& current = device.get_current_renderer_options();
    const ZR_Renderer_Options& requested = device.get_requested_renderer_options();
    m_system = current_or_requested(current.color_system(), requested.color_system()).value_or(-1);
    m_format = current.bitonal_format();
    if (m_system == indexed_system) {
      const auto palette = current_or_requested(current.palette(), requested.palette());
      m_nearest.emplace(palette ? *palette : ZR_Palette());
    }
  }

  // Pixels blue, green, red, alpha from column x of row y, count of them.
  void write(int32_t x, int32_t y, const uint8_t* pixels, int32_t count) const {
    // The two points mark the run's first and last pixel, both inclusive. For example, x 10 and
    // count 5 give columns 10 to 14.
    const ZR_DCI_Point first{x, y, 0};
    const ZR_DCI_Point second{x + count - 1, y, 0};
    const auto n = static_cast<std::size_t>(count);
    if (m_system == rgb_system) {
      if (auto action = m_device.enabled_action<ZR_DCI_Rows_Action>(zr_action::rgb32_rows)) {
        // RGB rows take the pixels exactly as given, 4 bytes each, so the row length is count * 4.
        action(&m_device, m_rendition, &first, &second, count * 4, pixels);
      }
    } else if (m_system == indexed_system) {
      if (auto action = m_device.enabled_action<ZR_DCI_Rows_Action>(zr_action::index8_rows)) {
        // m_bytes is reused across calls, so one buffer serves every run of an image.
        m_bytes.resize(n);
        for (std::size_t i = 0; i < n; ++i) m_bytes[i] = (*m_nearest)(color_at(pixels, i));
        action(&m_device, m_rendition, &first, &second, count, m_bytes.data());
      }
    } else if (m_system == bitonal_system) {
      if (auto action =
              m_device.enabled_action<ZR_DCI_Bitonal_Rows_Action>(zr_action::bitonal_rows)) {
        // Bits are packed eight to a byte, first pixel in the high bit. For example, count 10
        // needs 2 bytes, and pixel 9 sets bit 0x40 of byte 1.
        m_bytes.assign((n + 7) / 8, 0);
        for (std::size_t i = 0; i < n; ++i) {
          // Only pure black (all three channels 0) counts as black; every other colour goes to the
          // other bit value.
          const bool black = color_at(pixels, i) == 0;
          const bool set = m_format == ZR_BITONAL_SET_IS_BLACK ? black : !black;
          if (set) m_bytes[i / 8] = static_cast<uint8_t>(m_bytes[i / 8] | (0x80U >> (i % 8)));
        }
        action(&m_device, m_rendition, &first, &second, static_cast<int32_t>(m_bytes.size()),
               m_bytes.data(), m_format);
      }
    }
  }

 private:
  // Reads a blue, green, red pixel as 0xRRGGBB. For example, bytes 10 20 30 become 0x302010. Alpha
  // is ignored here because draw_image has already filtered on it.
  static uint32_t color_at(const uint8_t* pixels, std::size_t i) {
    const uint8_t* p = pixels + 4 * i;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16);
  }

  ZR_Renderer_Data& m_device;
  const ZR_Rendition* m_rendition;
  int32_t m_system = -1;
  int32_t m_format = 0;
  mutable std::optional<Nearest_Index> m_nearest;
  mutable std::vector<uint8_t> m_bytes;
};

// The image is placed with its first row at `top` and later rows at lower y values. A row whose y
// is below 0 ends the drawing, because every later row is lower still. A row above the window's
// height is skipped.
void draw_image(ZR_Renderer_Data* device, const ZR_Rendition* rendition, int64_t left, int64_t top,
                const ZR_Shared_Image* image) {
  if (device == nullptr || image == nullptr) return;
  const ZR_Image_Data* data = image->get_image_data();
  if (data == nullptr || data->bits_per_pixel != 32 || data->pixels == nullptr ||
      data->width <= 0 || data->height <= 0)
    return;
  const std::optional<Window> window = window_of(*device);
  if (!window) return;
  const ZR_Contour_Set_Data* clip =
      rendition != nullptr ? rendition->get_contour_set().get() : nullptr;
  const Row_Writer writer(*device, rendition);

  // Only columns inside 0..window width are scanned. For example, left -2 and width 5 give columns
  // 0 to 2, read from image offsets 2 to 4.
  const int64_t first_column = std::max<int64_t>(left, 0);
  const int64_t last_column = std::min<int64_t>(left + data->width - 1, window->width);
  if (first_column > last_column) return;
  for (int64_t k = 0; k < data->height; ++k) {
    const int64_t y = top - k;
    if (y < 0) break;
    if (y > window->height) continue;
    const uint8_t* row = data->pixels + k * static_cast<int64_t>(data->stride);
    int64_t run = -1;
    // The loop runs one column past the last one as an undrawn sentinel, so a run reaching the
    // right edge is still flushed.
    for (int64_t x = first_column; x <= last_column + 1; ++x) {
      bool drawn = false;
      if (x <= last_column) {
        const uint8_t* pixel = row + 4 * (x - left);
        // A pixel is drawn only when its alpha is non-zero and it lies inside the rendition's
        // contour set, when there is one.
        drawn = pixel[3] != 0 &&
                (clip == nullptr ||
                 clip->point_inside({static_cast<float>(x), static_cast<float>(y), 0.0F}));
      }
      if (drawn && run < 0) run = x;
      if (!drawn && run >= 0) {
        writer.write(static_cast<int32_t>(run), static_cast<int32_t>(y), row + 4 * (run - left),
                     static_cast<int32_t>(x - run));
        run = -1;
      }
    }
  }
}

// Fills the fields common to every recorded call; each entry point adds its own arguments before
// recording.
corra::Standard_Call started_call(const char* routine, const ZR_Renderer_Data* device,
                                  const ZR_Rendition* rendition) {
  corra::Standard_Call call;
  call.routine = routine;
  call.device = device;
  call.rendition = rendition;
  return call;
}

}  // namespace

void ZD_Standard_Draw_DCI_Image(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                const ZR_DCI_Point* point, const ZR_Shared_Image* image) {
  // Recording happens before any argument check, so calls with null arguments are recorded too.
  if (corra::recording_standard_calls()) {
    corra::Standard_Call call = started_call("ZD_Standard_Draw_DCI_Image", device, rendition);
    call.image = image;
    if (point != nullptr) call.points.push_back(*point);
    corra::record_standard_call(std::move(call));
  }
  if (point != nullptr) draw_image(device, rendition, point->x, point->y, image);
}

void ZD_Standard_Draw_DCI_Image(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                const ZR_DCI_Float_Point* point, const ZR_Shared_Image* image) {
  if (corra::recording_standard_calls()) {
    corra::Standard_Call call = started_call("ZD_Standard_Draw_DCI_Image", device, rendition);
    call.image = image;
    if (point != nullptr) call.float_point = *point;
    corra::record_standard_call(std::move(call));
  }
  if (point == nullptr) return;
  // Truncation goes toward zero: 3.7 gives 3 and -0.5 gives 0.
  const double x = std::trunc(static_cast<double>(point->x));
  const double y = std::trunc(static_cast<double>(point->y));
  constexpr double low = -2147483648.0;
  constexpr double high = 2147483647.0;
  // Written as a negated range test so that a NaN, which fails every comparison, is rejected along
  // with values outside the int32 range.
  if (!(x >= low && x <= high && y >= low && y <= high)) return;
  draw_image(device, rendition, static_cast<int64_t>(x), static_cast<int64_t>(y), image);
}

void ZD_Standard_Draw_DCI_Bitonal_Image(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                        const ZR_DCI_Point* first_corner,
                                        const ZR_DCI_Point* second_corner, int32_t bytes_per_row,
                                        const void* rows, int32_t format) {
  if (corra::recording_standard_calls()) {
    corra::Standard_Call call =
        started_call("ZD_Standard_Draw_DCI_Bitonal_Image", device, rendition);
    call.bytes_per_row = bytes_per_row;
    call.rows = rows;
    call.format = format;
    if (first_corner != nullptr) call.points.push_back(*first_corner);
    if (second_corner != nullptr) call.points.push_back(*second_corner);
    corra::record_standard_call(std::move(call));
  }
  // The call is recorded before this check, so a rejected call still appears in the record.
  if (device == nullptr || first_corner == nullptr || second_corner == nullptr || rows == nullptr)
    return;
  const int32_t page_format = device->get_current_renderer_options().bitonal_format();
  const auto known = [](int32_t f) {
    return f == ZR_BITONAL_SET_IS_COLOR || f == ZR_BITONAL_SET_IS_BLACK;
  };
  // Both the caller's format and the page's format must be known, since the conversion below only
  // swaps one for the other.
  if (!known(format) || !known(page_format)) return;
  auto action = device->enabled_action<ZR_DCI_Bitonal_Rows_Action>(zr_action::bitonal_rows);
  if (!action) return;
  // The corners are inclusive and may come in either order. For example, x 0 and 9 give a width of
  // 10, which gives a default stride of 2 bytes.
  const int64_t width = std::abs(int64_t{second_corner->x} - first_corner->x) + 1;
  const int64_t height = std::abs(int64_t{second_corner->y} - first_corner->y) + 1;
  const int64_t stride = bytes_per_row > 0 ? bytes_per_row : (width + 7) / 8;
  // The caller's rows must hold stride * height bytes, because exactly that many are copied.
  std::vector<uint8_t> converted(static_cast<std::size_t>(stride * height));
  std::memcpy(converted.data(), rows, converted.size());
  // The two formats read every bit the other way round.
  if (format != page_format) {
    for (uint8_t& byte : converted) byte = static_cast<uint8_t>(~byte);
  }
  // The rows are passed on in the page's format, converted by inversion when needed, and with the
  // stride that was used for the copy.
  action(device, rendition, first_corner, second_corner, static_cast<int32_t>(stride),
         converted.data(), page_format);
}
