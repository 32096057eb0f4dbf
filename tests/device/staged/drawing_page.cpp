/*
 * Builds a staged device with its page begun, calls its drawing actions through the action table,
 * and reads the page raster back. Every public constructor and factory goes through the private
 * constructor, which prepares the staged device, configures it, opens it and begins the page, in
 * that order; the drawing methods and readers all use the device pointer that opening sets.
 */
#include "tests/device/staged/drawing_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "device/page_image.h"
#include "platform/morvane/zr_printable_bounds.h"
#include "platform/release/host_text.h"
#include "tests/support/image_pixels.h"

namespace lindram::test {

Drawing_Page::Drawing_Page(int entry, std::int32_t background, const std::string& configuration)
    : Drawing_Page(entry, background, false, 0, 0, configuration) {}

Drawing_Page Drawing_Page::with_resolution(float dpi, int color_system) {
  return Drawing_Page(0, 0x00FFFFFF, true, dpi, color_system, {});
}

Drawing_Page Drawing_Page::on_medium(int entry, float x_low, float x_high, float y_low,
                                     float y_high) {
  // No background or extra configuration is given, so white is the background and the only extra
  // lines are the medium's.
  return Drawing_Page(
      entry, 0x00FFFFFF, false, 0, 0, media_lines("P0", "User-Test_Medium"),
      [&](StagedDevice& staged) {
        // The lambda holds the bounds by reference, which works only because the constructor calls
        // it before on_medium returns.
        staged.add_media_size(HT("P0"), HT("User-Test_Medium"), {x_low, x_high, y_low, y_high});
      });
}

Drawing_Page::Drawing_Page(int entry, std::int32_t background, bool add_entry, float dpi,
                           int color_system, const std::string& configuration,
                           const std::function<void(StagedDevice&)>& prepare) {
  // Media sizes and the like must be added before configure, which names them.
  if (prepare) prepare(m_staged);
  // The added entry's index replaces the caller's entry. It uses the same dpi on both axes and 24
  // bits.
  if (add_entry) entry = m_staged.add_res_color_mem(dpi, dpi, 24, color_system);
  // The caller's configuration comes last, after the entry and background lines.
  m_staged.configure(res_color_mem_line(entry) + long_item("RASTER_RGB_Back_Color", background) +
                     configuration);
  // The progress object belongs to this page, so it lives as long as the session that points to
  // it.
  m_staged.session().set_progress(&m_progress);
  m_device = &m_staged.open();
  m_staged.begin_page();
}

void Drawing_Page::clear() {
  action<ZR_Clear_Action>(zr_action::clear_drawing_buffer)(m_device, &rendition);
}

void Drawing_Page::dot(std::int32_t x, std::int32_t y, const std::uint32_t* color) {
  const ZR_DCI_Point point{x, y, 0};
  action<ZR_DCI_Dot_Action>(zr_action::dci_dot)(m_device, &rendition, &point, color);
}

void Drawing_Page::polytriangle(const std::vector<ZR_DCI_Point>& points) {
  action<ZR_DCI_Polytriangle_Action>(zr_action::polytriangle)(
      m_device, &rendition, static_cast<std::int32_t>(points.size()), points.data());
}

void Drawing_Page::rows(ZR_DCI_Point first, ZR_DCI_Point second, std::int32_t bytes_per_row,
                        const void* data) {
  // Colour system 0 takes the 8-bit index rows; every other colour system takes the 32-bit RGB
  // rows.
  const int number = m_device->m_color_system == 0 ? zr_action::index8_rows : zr_action::rgb32_rows;
  action<ZR_DCI_Rows_Action>(number)(m_device, &rendition, &first, &second, bytes_per_row, data);
}

void Drawing_Page::bitonal_rows(ZR_DCI_Point first, ZR_DCI_Point second, std::int32_t bytes_per_row,
                                const void* data, std::int32_t format) {
  action<ZR_DCI_Bitonal_Rows_Action>(zr_action::bitonal_rows)(m_device, &rendition, &first, &second,
                                                              bytes_per_row, data, format);
}

std::vector<std::uint32_t> Drawing_Page::pixels(std::int32_t column, std::int32_t row,
                                                std::int32_t columns, std::int32_t rows) {
  device::page_imaging::Image* image = device::page::image(m_device->page());
  if (image == nullptr) {
    ADD_FAILURE() << "the page has no image";
    // On failure it returns columns x rows zeros, so pixel()'s front() still finds an element.
    return std::vector<std::uint32_t>(static_cast<std::size_t>(columns * rows));
  }
  std::vector<std::uint32_t> values =
      test_support::read_rectangle(*image, column, row, columns, rows);
  if (values.empty()) {
    ADD_FAILURE() << "no rows at " << column << ", " << row;
    return std::vector<std::uint32_t>(static_cast<std::size_t>(columns * rows));
  }
  return values;
}

std::int64_t Drawing_Page::written(std::int32_t column, std::int32_t row, std::int32_t columns,
                                   std::int32_t rows) {
  const std::int32_t left = std::max(column, 0);
  const std::int32_t top = std::max(row, 0);
  const std::int32_t right = std::min(column + columns, width() + 1);
  const std::int32_t bottom = std::min(row + rows, height() + 1);
  // For example, column -3 with 5 columns reads columns 0 and 1. A rectangle wholly off the page
  // counts 0 and reads nothing.
  if (left >= right || top >= bottom) return 0;
  std::int64_t count = 0;
  for (const std::uint32_t value : pixels(left, top, right - left, bottom - top)) {
    count += value != 0;
  }
  return count;
}

}  // namespace lindram::test
