// The device's drawing callbacks for clearing the page, dots and strips of triangles, and the
// frame that every drawing callback shares.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "definition/driver_error.h"
#include "device/rasterdraw_frame.h"
#include "platform/corra/zd_polygon_fill.h"
#include "platform/corra/zr_rendition.h"
#include "platform/morvane/zr_progress.h"
#include "platform/release/host_text.h"

namespace lindram::device::draw {

// Called at the start of each callback, so the current output driver is the one being drawn to.
void record_driver(RASTER_Driver& driver) { driver.set_current_output_driver(&driver); }

// Without a progress object a plot is never cancelled. With one, the host is asked on every call.
bool plot_cancelled(RASTER_Driver& driver) {
  return driver.m_progress != nullptr &&
         driver.m_progress->report_status(ZR_Progress::ask_cancelled) != 0;
}

// On a cancel the page image is released and false is returned, so the caller stops before
// writing.
bool still_plotting(RASTER_Driver& driver) {
  if (!plot_cancelled(driver)) return true;
  lindram::device::page::release(driver.page());
  return false;
}

void throw_invalid_color_system(const host_char* function) {
  const host_string detail = driver::load_detail(driver::kStringInvalidColorSystem);
  driver::throw_severe_error(driver::kDeviceInitialization, function, detail.c_str(),
                             driver::kRevisionRasterdraw);
}

// Clips a run to columns 0 through m_raster_width. With a width of 100, x = -3 and count 10 give
// first 0 and count 7, while x = 98 and count 10 give count 3. A run wholly outside gets count 0.
Column_Span page_columns(const RASTER_Driver& driver, std::int64_t x, std::int64_t count) {
  const std::int64_t first = std::max<std::int64_t>(x, 0);
  const std::int64_t last = std::min<std::int64_t>(x + count - 1, driver.m_raster_width);
  return {first, std::max<std::int64_t>(last - first + 1, 0)};
}

void put_bits(RASTER_Driver& driver, std::int64_t x, std::int64_t y, std::int64_t count,
              const std::uint8_t* bits, std::vector<std::uint8_t>& shifted) {
  // Rows that page_row rejects write nothing.
  if (!page_row(driver, y)) return;
  const Column_Span span = page_columns(driver, x, count);
  if (span.count == 0) return;
  // The number of source bits cut off at the left. When it is a multiple of 8, the row is written
  // straight from byte skip / 8.
  const std::int64_t skip = span.first - x;
  if (skip % 8 == 0) {
    lindram::device::page::put_row(driver.page(), static_cast<std::int32_t>(span.first),
                                   static_cast<std::int32_t>(y),
                                   static_cast<std::int32_t>(span.count), bits + skip / 8);
    return;
  }
  // Otherwise the kept bits are repacked with the most significant bit first. With skip 3, source
  // bit 3 lands in 0x80 of byte 0. The shifted buffer is reused by the caller across calls.
  shifted.assign(static_cast<std::size_t>((span.count + 7) / 8), 0);
  for (std::int64_t i = 0; i < span.count; ++i) {
    const std::int64_t from = skip + i;
    if ((bits[from / 8] >> (7 - from % 8)) & 1) {
      shifted[static_cast<std::size_t>(i / 8)] |= static_cast<std::uint8_t>(0x80U >> (i % 8));
    }
  }
  lindram::device::page::put_row(driver.page(), static_cast<std::int32_t>(span.first),
                                 static_cast<std::int32_t>(y),
                                 static_cast<std::int32_t>(span.count), shifted.data());
}

}  // namespace lindram::device::draw

namespace {

using namespace lindram::device::draw;

// The value a dot writes on the page of the device's colour system; `color` null: the
// rendition's. False for a colour system the device does not have.
bool dot_value(const RASTER_Driver& driver, const ZR_Rendition& rendition,
               const std::uint32_t* color, std::uint32_t& value) {
  const std::uint32_t rgb = color != nullptr ? *color : rendition.get_color();
  switch (driver.m_color_system) {
    case indexed_system:
      // An indexed page takes the low byte of an explicit colour, or else the rendition's palette
      // index.
      value = color != nullptr ? (*color & 0xFFU) : rendition.get_palette_index();
      return true;
    case rgb_system: value = page_rgb(rgb); return true;
    case bitonal_system: value = page_bit(driver, rgb); return true;
    default: return false;
  }
}

// Writes one pixel with the page call for the colour system. Any system other than indexed or RGB
// writes a single bit.
void put_pixel(RASTER_Driver& driver, std::int64_t column, std::int64_t row, std::uint32_t value) {
  const auto x = static_cast<std::int32_t>(column);
  const auto y = static_cast<std::int32_t>(row);
  switch (driver.m_color_system) {
    case indexed_system: lindram::device::page::put8(driver.page(), x, y, value); break;
    case rgb_system: lindram::device::page::put32(driver.page(), x, y, value); break;
    default: lindram::device::page::put1(driver.page(), x, y, value); break;
  }
}

}  // namespace

void RASTER_Driver::raster_plotter_clear_drawing_buffer(ZR_Renderer_Data* device,
                                                        const ZR_Rendition* /*rendition*/) {
  RASTER_Driver& driver = driver_of(device);
  record_driver(driver);
  // Values below indexed_system or above bitonal_system throw.
  if (driver.m_color_system < indexed_system || driver.m_color_system > bitonal_system) {
    throw_invalid_color_system(HT("raster_plotter_clear_drawing_buffer"));
  }
  // After a cancel the page is gone already: nothing to clear.
  lindram::device::page::clear(driver.page());
}

void RASTER_Driver::raster_plotter_draw_dci_dot(ZR_Renderer_Data* device,
                                                const ZR_Rendition* rendition,
                                                const ZR_DCI_Point* point,
                                                const std::uint32_t* color) {
  RASTER_Driver& driver = driver_of(device);
  record_driver(driver);
  // Points outside the window cost no call of the host, not even the question of a cancel.
  if (point->y < 0 || point->y > driver.m_raster_height || point->x < 0 ||
      point->x > driver.m_raster_width) {
    return;
  }
  if (!still_plotting(driver)) return;
  // The clip is tested at the point's own drawing y, before flip_y turns it into a page row.
  if (const ZR_Smart_Pointer<ZR_Contour_Set_Data> clip = rendition->get_contour_set()) {
    const ZR_DCI_Float_Point at{static_cast<float>(point->x), static_cast<float>(point->y),
                                static_cast<float>(point->z)};
    if (!clip->point_inside(at)) return;
  }
  std::uint32_t value = 0;
  if (!dot_value(driver, *rendition, color, value)) {
    throw_invalid_color_system(HT("raster_plotter_draw_dci_dot"));
  }
  put_pixel(driver, point->x, flip_y(driver, point->y), value);
}

void RASTER_Driver::raster_plotter_draw_over400dpi_dci_dot(ZR_Renderer_Data* device,
                                                           const ZR_Rendition* rendition,
                                                           const ZR_DCI_Point* point,
                                                           const std::uint32_t* color) {
  RASTER_Driver& driver = driver_of(device);
  record_driver(driver);
  // No window test here; the placement below pulls the block inside at the edges.
  if (!still_plotting(driver)) return;
  std::uint32_t value = 0;
  if (!dot_value(driver, *rendition, color, value)) {
    throw_invalid_color_system(HT("raster_plotter_draw_over400dpi_dci_dot"));
  }
  const std::int64_t W = driver.m_raster_width;
  const std::int64_t H = driver.m_raster_height;
  const std::int64_t x = point->x;
  const std::int64_t y = point->y;
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t size = 0;
  if (driver.m_dpi > 600) {
    // 4 x 4 pixels from x - 1, y + 2 down to x + 2, y - 1, pushed inside at the edges; a
    // point left of the window keeps its column (nothing of it lands on the page).
    size = 4;
    // With W = 100: x = 50 gives 49, x = 99 gives 97, x = 0 gives 0 and x = -5 stays -5.
    left = x > W - 3 ? W - 3 : (x > 0 ? x - 1 : x);
    // The block's top is H - y - 2, limited to 0 through H - 3. With H = 200 and y = 10, the rows
    // are 188 to 191.
    top = std::max<std::int64_t>(H - y - 2, 0);
    top = std::min(top, H - 3);
  } else {
    // 2 x 2 pixels: columns x and x + 1, rows y + 1 and y, kept inside at the right, top and
    // bottom edges.
    size = 2;
    // With W = 100, x = 150 gives column 99. With H = 200 and y = 10, the top is 189, so the rows
    // are 189 and 190.
    left = std::min(x, W - 1);
    top = H - std::min(y + 1, H);
    top = std::min(std::max<std::int64_t>(top, 0), H - 1);
  }
  const ZR_Smart_Pointer<ZR_Contour_Set_Data> clip = rendition->get_contour_set();
  for (std::int64_t r = top; r < top + size; ++r) {
    for (std::int64_t c = left; c < left + size; ++c) {
      if (clip) {
        // Each pixel is tested at H - r, the drawing y of that page row.
        const ZR_DCI_Float_Point at{static_cast<float>(c), static_cast<float>(H - r),
                                    static_cast<float>(point->z)};
        if (!clip->point_inside(at)) continue;
      }
      put_pixel(driver, c, r, value);
    }
  }
}

void RASTER_Driver::raster_plotter_draw_polytriangle(ZR_Renderer_Data* device,
                                                     const ZR_Rendition* rendition,
                                                     std::int32_t count,
                                                     const ZR_DCI_Point* points) {
  RASTER_Driver& driver = driver_of(device);
  record_driver(driver);
  if (!still_plotting(driver)) return;
  // A clip contour or the host-draws mode hands the whole strip to the standard routine.
  if (rendition->get_contour_set() || rendition->get_mode() == ZR_Rendition::mode_host_draws) {
    ZD_Standard_Draw_DCI_Polytriangle(device, rendition, count, points);
    return;
  }
  // A weight of zero or less counts as 1.
  const float weight = rendition->get_weight() > 0.0F ? rendition->get_weight() : 1.0F;
  // The width is dpi × 0.1 × weight. For example, 360 dpi with weight 0.5 gives 18.
  const float exact_width = static_cast<float>(driver.m_dpi) * 0.1F * weight;
  // A width beyond int32 is as wide as a width gets.
  std::int32_t width = exact_width < 2147483648.0F ? static_cast<std::int32_t>(exact_width)
                                                   : std::int32_t{2147483647};
  width = std::max(width, 1);
  // The points form a strip: triangle t is points t, t + 1 and t + 2. Five points give three
  // triangles, and fewer than three give none.
  for (std::int32_t t = 0; t + 3 <= count; ++t) {
    const ZR_DCI_Point* triangle = points + t;
    const auto [min_x, max_x] = std::minmax(
        {std::int64_t{triangle[0].x}, std::int64_t{triangle[1].x}, std::int64_t{triangle[2].x}});
    const auto [min_y, max_y] = std::minmax(
        {std::int64_t{triangle[0].y}, std::int64_t{triangle[1].y}, std::int64_t{triangle[2].y}});
    // True when the x extent exceeds the y extent. Equal extents give false.
    const bool wide = (max_x - min_x) > (max_y - min_y);
    ZD_Fill_2DI_Polygon(device, rendition, 3, triangle, 1, width, wide, false);
  }
}
