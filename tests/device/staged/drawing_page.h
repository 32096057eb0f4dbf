// A device of the staged driver with its page begun, ready for its drawing actions: the actions
// are called through the action table as the host's renderer calls them, and the page raster is
// read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/corra/zr_renderer_actions.h"
#include "platform/corra/zr_rendition.h"
#include "platform/morvane/zr_progress.h"
#include "tests/device/staged/staged_device.h"

namespace lindram::test {

class Drawing_Page {
 public:
  // The page of a resolution/colour/memory entry of the capability file (or one added);
  // `configuration` holds further lines of the saved configuration, such as the plot's custom
  // items.
  explicit Drawing_Page(int entry, std::int32_t background = 0x00FFFFFF,
                        const std::string& configuration = {});
  // A device of its own resolution and colour system, on a white background.
  static Drawing_Page with_resolution(float dpi, int color_system);
  // The page of an entry on a medium of its own whose printable area has these bounds in
  // millimetres (x low, x high, y low, y high), on a white background.
  static Drawing_Page on_medium(int entry, float x_low, float x_high, float y_low, float y_high);

  RASTER_Driver& device() { return *m_device; }
  StagedDevice& staged() { return m_staged; }
  ZR_Progress& progress() { return m_progress; }
  ZR_Rendition rendition;

  std::int32_t width() const { return m_device->m_raster_width; }
  std::int32_t height() const { return m_device->m_raster_height; }

  // The action's function as the renderer finds it; fails the test when it is not installed.
  template <class Signature>
  Signature action(int number) {
    Signature function = m_device->enabled_action<Signature>(number);
    if (function == nullptr) ADD_FAILURE() << "action " << number << " is not installed";
    return function;
  }

  void clear();
  void dot(std::int32_t x, std::int32_t y, const std::uint32_t* color = nullptr);
  void polytriangle(const std::vector<ZR_DCI_Point>& points);
  // Actions 97, 101 and 105 by the page's colour system.
  void rows(ZR_DCI_Point first, ZR_DCI_Point second, std::int32_t bytes_per_row, const void* data);
  void bitonal_rows(ZR_DCI_Point first, ZR_DCI_Point second, std::int32_t bytes_per_row,
                    const void* data, std::int32_t format);

  // Pixels of the page raster, row by row from (column, row) on; 1 bit, 8 or 32 bits each.
  std::vector<std::uint32_t> pixels(std::int32_t column, std::int32_t row, std::int32_t columns,
                                    std::int32_t rows = 1);
  std::uint32_t pixel(std::int32_t column, std::int32_t row) {
    return pixels(column, row, 1).front();
  }
  // Page pixels that are not zero in the part of the rectangle that lies on the page.
  std::int64_t written(std::int32_t column, std::int32_t row, std::int32_t columns,
                       std::int32_t rows);

 private:
  Drawing_Page(int entry, std::int32_t background, bool add_entry, float dpi, int color_system,
               const std::string& configuration,
               const std::function<void(StagedDevice&)>& prepare = {});

  StagedDevice m_staged;
  ZR_Progress m_progress;
  RASTER_Driver* m_device = nullptr;
};

}  // namespace lindram::test
