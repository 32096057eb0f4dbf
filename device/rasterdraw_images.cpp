// The device's image callbacks: rectangles of ready pixel rows in the page's own format, with the
// colour substitution of the indexed and RGB rows, and DCI images placed at a point.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "definition/driver_error.h"
#include "device/rasterdraw_frame.h"
#include "device/rasterdraw_image_kernels.h"
#include "platform/corra/zr_rendition.h"
#include "platform/corra/zr_shared_image.h"
#include "platform/corra/zr_standard_drawing.h"
#include "platform/release/host_text.h"

namespace {

using namespace lindram::device::draw;

// A rectangle given by two corners, in page rows and columns: the first data row is the top row.
struct Page_Rectangle {
  std::int64_t x_lo;
  std::int64_t x_hi;
  std::int64_t r_lo;
  std::int64_t r_hi;
  std::int64_t width() const { return x_hi - x_lo + 1; }
  std::int64_t rows() const { return r_hi - r_lo + 1; }
};

// Nothing when the first corner lies outside the window; the second corner is not tested.
bool page_rectangle(const RASTER_Driver& driver, const ZR_DCI_Point& first,
                    const ZR_DCI_Point& second, Page_Rectangle& rectangle) {
  if (first.x < 0 || first.x > driver.m_raster_width || first.y < 0 ||
      first.y > driver.m_raster_height) {
    return false;
  }
  const std::int64_t r1 = flip_y(driver, first.y);
  const std::int64_t r2 = flip_y(driver, second.y);
  rectangle = {std::min<std::int64_t>(first.x, second.x), std::max<std::int64_t>(first.x, second.x),
               std::min(r1, r2), std::max(r1, r2)};
  return true;
}

// The data rows i whose page row r_lo + i exists.
struct Row_Range {
  std::int64_t first;
  std::int64_t end;
};
Row_Range rows_on_page(const RASTER_Driver& driver, std::int64_t r_lo, std::int64_t rows) {
  return {std::max<std::int64_t>(0, -r_lo),
          std::min<std::int64_t>(rows, std::int64_t{driver.m_raster_height} - r_lo + 1)};
}

[[noreturn]] void throw_no_row_buffer(const host_char* function) {
  const host_string detail = lindram::driver::load_detail(lindram::driver::kStringMemoryAllocation);
  lindram::driver::throw_severe_error(lindram::driver::kDeviceInitialization, function,
                                      detail.c_str(), lindram::driver::kRevisionRasterdraw);
}

// The substitution of the indexed rows: an index to draw becomes the index to print.
std::uint8_t substitute_index(const RASTER_Driver& driver, std::uint8_t index) {
  if (driver.m_draw_to_black != 0) {
    return index == 0 ? index : static_cast<std::uint8_t>(driver.m_black_index);
  }
  for (std::size_t k = 0; k < driver.m_compare_index.size(); ++k) {
    if (driver.m_compare_index[k] == -1) continue;
    if (static_cast<std::uint8_t>(driver.m_compare_index[k]) == index) {
      return static_cast<std::uint8_t>(driver.m_swap_index[k]);
    }
  }
  return index;
}

std::uint32_t rgb_value(const Raster_RGB& rgb) {
  return std::uint32_t{rgb.red} | (std::uint32_t{rgb.green} << 8) | (std::uint32_t{rgb.blue} << 16);
}

// The substitution of the RGB rows as the device's settings give it. The colour to replace is
// compared as the page stores it; a print colour of 0, 0, 0 is written 255, 255, 255.
Rgb_Substitution rgb_substitution(const RASTER_Driver& driver) {
  std::array<Rgb_Substitution::Row, Rgb_Substitution::most_rows> rows{};
  std::size_t count = 0;
  for (std::size_t k = 0; k < driver.m_convert_color.size() && count < rows.size(); ++k) {
    if (driver.m_convert_color[k] == 0) continue;
    const std::uint32_t print = rgb_value(driver.m_swap_rgb[k]);
    rows[count++] = {exchange_black_white(rgb_value(driver.m_compare_rgb[k])),
                     print == 0 ? 0x00FFFFFFU : print};
  }
  return Rgb_Substitution(driver.m_draw_to_black != 0, std::span(rows.data(), count));
}

}  // namespace

void RASTER_Driver::raster_plotter_draw_bitonal_image(ZR_Renderer_Data* device,
                                                      const ZR_Rendition* rendition,
                                                      const ZR_DCI_Point* first_corner,
                                                      const ZR_DCI_Point* second_corner,
                                                      std::int32_t bytes_per_row, const void* rows,
                                                      std::int32_t format) {
  RASTER_Driver& driver = driver_of(device);
  record_driver(driver);
  if (!still_plotting(driver)) return;
  if (format != driver.get_current_renderer_options().bitonal_format()) {
    ZD_Standard_Draw_DCI_Bitonal_Image(device, rendition, first_corner, second_corner,
                                       bytes_per_row, rows, format);
    return;
  }
  Page_Rectangle rectangle{};
  if (!page_rectangle(driver, *first_corner, *second_corner, rectangle)) return;
  const auto* data = static_cast<const std::uint8_t*>(rows);
  const Row_Range range = rows_on_page(driver, rectangle.r_lo, rectangle.rows());
  std::vector<std::uint8_t> shifted;
  for (std::int64_t i = range.first; i < range.end; ++i) {
    put_bits(driver, rectangle.x_lo, rectangle.r_lo + i, rectangle.width(),
             data + i * bytes_per_row, shifted);
  }
}

void RASTER_Driver::raster_plotter_draw_index8_image(ZR_Renderer_Data* device,
                                                     const ZR_Rendition* /*rendition*/,
                                                     const ZR_DCI_Point* first_corner,
                                                     const ZR_DCI_Point* second_corner,
                                                     std::int32_t bytes_per_row, const void* rows) {
  RASTER_Driver& driver = driver_of(device);
  record_driver(driver);
  if (!still_plotting(driver)) return;
  Page_Rectangle rectangle{};
  if (!page_rectangle(driver, *first_corner, *second_corner, rectangle)) return;
  const Column_Span columns = page_columns(driver, rectangle.x_lo, rectangle.width());
  const Row_Range range = rows_on_page(driver, rectangle.r_lo, rectangle.rows());
  if (columns.count == 0 || range.first >= range.end) return;
  const auto* data = static_cast<const std::uint8_t*>(rows);
  const std::int64_t skip = columns.first - rectangle.x_lo;
  const auto x = static_cast<std::int32_t>(columns.first);
  const auto count = static_cast<std::int32_t>(columns.count);

  std::uint8_t* converted = nullptr;
  std::array<std::uint8_t, 256> printed{};
  if (driver.m_change_color != 0) {
    converted = static_cast<std::uint8_t*>(
        driver.m_row_buffer.reserve(static_cast<std::size_t>(columns.count)));
    if (converted == nullptr) throw_no_row_buffer(HT("raster_plotter_draw_index8_image"));
    for (std::size_t v = 0; v < printed.size(); ++v) {
      printed[v] = substitute_index(driver, static_cast<std::uint8_t>(v));
    }
  }
  for (std::int64_t i = range.first; i < range.end; ++i) {
    const std::uint8_t* row = data + i * bytes_per_row + skip;
    const auto y = static_cast<std::int32_t>(rectangle.r_lo + i);
    if (converted == nullptr) {
      lindram::device::page::put8_row(driver.page(), x, y, count, row);
      continue;
    }
    for (std::int32_t c = 0; c < count; ++c) converted[c] = printed[row[c]];
    lindram::device::page::put8_row(driver.page(), x, y, count, converted);
  }
}

void RASTER_Driver::raster_plotter_draw_rgb32_image(ZR_Renderer_Data* device,
                                                    const ZR_Rendition* /*rendition*/,
                                                    const ZR_DCI_Point* first_corner,
                                                    const ZR_DCI_Point* second_corner,
                                                    std::int32_t bytes_per_row, const void* rows) {
  RASTER_Driver& driver = driver_of(device);
  record_driver(driver);
  if (!still_plotting(driver)) return;
  Page_Rectangle rectangle{};
  if (!page_rectangle(driver, *first_corner, *second_corner, rectangle)) return;
  // The rows' own pixel count rules, even where it reaches past the second corner.
  const std::int64_t n = bytes_per_row > 0 ? bytes_per_row / 4 : rectangle.width();
  const Column_Span columns = page_columns(driver, rectangle.x_lo, n);
  const Row_Range range = rows_on_page(driver, rectangle.r_lo, rectangle.rows());
  if (columns.count == 0 || range.first >= range.end) return;
  const auto count = static_cast<std::int32_t>(columns.count);
  const auto row_bytes = static_cast<std::size_t>(count) * 4;
  lindram::device::Converted_Row& converted = driver.m_converted_rgb_row;
  auto* const out = static_cast<std::uint32_t*>(converted.page_values.reserve(row_bytes));
  if (out == nullptr) {
    converted.count = 0;
    throw_no_row_buffer(HT("raster_plotter_draw_rgb32_image"));
  }

  const auto* data = static_cast<const std::uint8_t*>(rows);
  const std::int64_t skip = columns.first - rectangle.x_lo;
  const auto x = static_cast<std::int32_t>(columns.first);
  const bool substitute = driver.m_change_color != 0;
  const Rgb_Substitution substitution = rgb_substitution(driver);
  const lindram::device::Converted_Row::Substitution_Key key = substitution.key(substitute);
  // The row whose page values `out` holds: the one the call before kept, while it was converted
  // the same way, then each row of this call.
  const std::uint8_t* kept = nullptr;
  if (converted.count == static_cast<std::size_t>(count) && converted.key == key) {
    kept = static_cast<const std::uint8_t*>(converted.source.reserve(row_bytes));
  }
  converted.count = 0;
  const std::uint8_t* previous = kept;
  for (std::int64_t i = range.first; i < range.end; ++i) {
    const std::uint8_t* row = data + (i * n + skip) * 4;
    // Rows of one colour, and the rows of an image scaled up, repeat the row before: it is
    // converted already. The comparison ends at the first difference.
    if (previous == nullptr || std::memcmp(row, previous, row_bytes) != 0) {
      convert_row(row, count, out);
      if (substitute) substitution.apply(out, count);
    }
    previous = row;
    lindram::device::page::put32_row(driver.page(), x,
                                     static_cast<std::int32_t>(rectangle.r_lo + i), count, out);
  }
  // The last row is kept for the next call; without memory for it the next call converts anew.
  if (previous != kept) {
    auto* const source = static_cast<std::uint8_t*>(converted.source.reserve(row_bytes));
    if (source == nullptr) return;
    std::memcpy(source, previous, row_bytes);
  }
  converted.count = static_cast<std::size_t>(count);
  converted.key = key;
}

void RASTER_Driver::raster_plotter_draw_dci_image_int(ZR_Renderer_Data* device,
                                                      const ZR_Rendition* rendition,
                                                      const ZR_DCI_Point* point,
                                                      const ZR_Shared_Image* image) {
  record_driver(driver_of(device));
  const ZR_Image_Data* data = image->get_image_data();
  if (data->bits_per_pixel != 8) {
    ZD_Standard_Draw_DCI_Image(device, rendition, point, image);
    return;
  }
  draw_banded_image(driver_of(device), rendition, point->x,
                    std::int64_t{point->y} - data->height + 1, data->source);
}

void RASTER_Driver::raster_plotter_draw_dci_image_float(ZR_Renderer_Data* device,
                                                        const ZR_Rendition* rendition,
                                                        const ZR_DCI_Float_Point* point,
                                                        const ZR_Shared_Image* image) {
  record_driver(driver_of(device));
  const ZR_Image_Data* data = image->get_image_data();
  if (data->bits_per_pixel != 8) {
    ZD_Standard_Draw_DCI_Image(device, rendition, point, image);
    return;
  }
  // Truncated toward zero; a point that is not a number or lies beyond int32 places nothing.
  const auto in_range = [](float v) { return v >= -2147483648.0F && v < 2147483648.0F; };
  if (!in_range(point->x) || !in_range(point->y)) return;
  const auto x = static_cast<std::int64_t>(std::trunc(point->x));
  const auto y = static_cast<std::int64_t>(std::trunc(point->y));
  draw_banded_image(driver_of(device), rendition, x, y - data->height + 1, data->source);
}
