// A drawing that runs past the page, drawn by the stand-in host's renderer front end through the
// staged driver's device: the part on the page is drawn up to every edge, nothing is drawn past
// it. Hosts that leave the device's window at the one it requested (far wider than the page) and
// hosts whose device sets its window to its page raster draw the same page.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/drawing_file.h"
#include "host/plot_page.h"
#include "host/renderer_front_end.h"
#include "platform/morvane/zr_printable_bounds.h"
#include "platform/release/host_text.h"
#include "tests/device/staged/drawing_page.h"
#include "tests/host/png_writer.h"

namespace lindram::test {
namespace {

// The page the host plots lies inside the device's page image and holds every pixel the device
// prints: the printed columns 0 to the band width - 1 and the printed rows, y from 1 to the
// raster height.
TEST(PageEdges, ThePlottedPageHoldsThePrintedAreaInsideTheImage) {
  struct Case {
    const char* name;
    float dpi;
    ZR_Printable_Bounds millimetres;
  };
  const Case cases[] = {
      {"A4 at 360 dpi", 360.0f, {3.0f, 207.0f, 5.0f, 292.0f}},
      {"A4 at 720 dpi", 720.0f, {3.0f, 207.0f, 5.0f, 292.0f}},
      // Edges a hair past a half pixel at 360 dpi, either way.
      {"halves", 360.0f, {0.0353f, 100.0353f, 0.0352f, 50.0352f}},
      {"odd resolution", 359.9f, {1.1f, 841.3f, 2.7f, 1189.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedDevice staged;
    staged.add_media_size(HT("P0"), HT("Test_Medium"), c.millimetres);
    staged.configure(media_lines("P0", "Test_Medium") +
                     res_color_mem_line(staged.add_res_color_mem(c.dpi, c.dpi, 4, 1)));
    const RASTER_Driver& device = staged.open();
    const host::Window page = host::plot_page(staged.session().definition());
    EXPECT_LE(page.width, device.m_raster_width);
    EXPECT_LE(page.height, device.m_raster_height);
    EXPECT_GE(page.width, device.m_band_width - 1);
    EXPECT_GE(page.height, device.m_raster_height);
  }
}

// 2 x 2 black pixels, as a palette PNG (an 8-bit image for the device) or an RGB one.
std::vector<uint8_t> black_png(bool palette) {
  if (palette) {
    return encode_png({.width = 2,
                       .height = 2,
                       .colour_type = PNG_COLOR_TYPE_PALETTE,
                       .bit_depth = 8,
                       .samples = {0, 0, 0, 0},
                       .palette = {0, 0, 0},
                       .trns = {},
                       .interlaced = false});
  }
  return encode_png({.width = 2,
                     .height = 2,
                     .colour_type = PNG_COLOR_TYPE_RGB,
                     .bit_depth = 8,
                     .samples = std::vector<uint8_t>(12, 0),
                     .palette = {},
                     .trns = {},
                     .interlaced = false});
}

class Past_The_Page : public ::testing::TestWithParam<int> {};

// Black shapes and images across each edge and each corner of the page, and past it on every
// side; every pixel they should leave on the page is checked at the page's edges.
TEST_P(Past_The_Page, DrawsThePartOnThePageAndNothingPastIt) {
  Drawing_Page page(GetParam());
  RASTER_Driver& device = page.device();
  const host::Window plotted = host::plot_page(page.staged().session().definition());
  host::Renderer_Front_End front_end(device, device.m_dpi, plotted);
  // The printed pixels: columns 0 to the width - 1, renderer rows 1 to the height.
  EXPECT_EQ(front_end.pixels().x_max, plotted.width - 1);
  EXPECT_EQ(front_end.pixels().y_min, 1);
  EXPECT_EQ(front_end.pixels().y_max, plotted.height);

  // Millimetres of the page's edges, and of the middle of each.
  const double mm_per_pixel = 25.4 / device.m_dpi;
  const double w = plotted.width * mm_per_pixel;
  const double h = plotted.height * mm_per_pixel;
  const double mx = w / 2;
  const double my = h / 2;
  std::ostringstream text;
  text << "lindram drawing 1\npage\ncolour 0 0 0\nweight 2\n";
  // Across each edge: a line, and a fill at a quarter of the page.
  text << "line -20 " << my << " 20 " << my << '\n'
       << "line " << w - 20 << ' ' << my << ' ' << w + 20 << ' ' << my << '\n'
       << "line " << mx << " -20 " << mx << " 20\n"
       << "line " << mx << ' ' << h - 20 << ' ' << mx << ' ' << h + 20 << '\n';
  const double qx = w / 4;
  const double qy = h / 4;
  text << "fill -10 " << qy - 5 << ' ' << w + 10 << ' ' << qy - 5 << ' ' << w + 10 << ' ' << qy + 5
       << " -10 " << qy + 5 << '\n'
       << "fill " << qx - 5 << " -10 " << qx + 5 << " -10 " << qx + 5 << ' ' << h + 10 << ' '
       << qx - 5 << ' ' << h + 10 << '\n';
  // Across each corner, one image of each kind the front end hands over.
  text << "image pal.png -10 -10 20 20\n"
       << "image pal.png " << w - 10 << " -10 20 20 float\n"
       << "image rgb.png -10 " << h - 10 << " 20 20\n"
       << "image rgb.png " << w - 10 << ' ' << h - 10 << " 20 20 rows\n";
  // Wholly past each side.
  text << "line " << -40 << ' ' << my << " -30 " << my << '\n'
       << "line " << w + 30 << ' ' << my << ' ' << w + 40 << ' ' << my << '\n'
       << "fill " << mx << " -40 " << mx + 10 << " -40 " << mx + 10 << " -30\n"
       << "image rgb.png " << mx << ' ' << h + 30 << " 10 10 rows\n"
       << "image pal.png " << w + 30 << ' ' << my << " 10 10\n"
       << "dot " << w + 1 << ' ' << my << '\n';

  const std::map<std::string, std::vector<uint8_t>> files{{"pal.png", black_png(true)},
                                                          {"rgb.png", black_png(false)}};
  const host::Drawing drawing = host::parse_drawing(
      text.str(), "past.drw", [&files](const std::string& name, const host::Png_Limits& limits) {
        return std::make_shared<const host::Png_Image>(host::decode_png(files.at(name), limits));
      });
  front_end.draw_page(drawing.pages[0]);

  // The pixels at the page's edges that a shape or image covers are drawn: columns 0 and the
  // width - 1, renderer rows 1 and the height (the printed rows at the bottom and the top).
  const int32_t right = plotted.width - 1;
  const int32_t top = plotted.height;
  const auto at = [&](int32_t x, int32_t y) { return page.pixel(x, device.m_raster_height - y); };
  const auto px = [&](double mm) { return static_cast<int32_t>(mm / mm_per_pixel); };
  struct Spot {
    const char* what;
    int32_t x;
    int32_t y;
  };
  const Spot spots[] = {
      {"line across the left edge", 0, px(my) + 1},
      {"line across the right edge", right, px(my) + 1},
      {"line across the bottom edge", px(mx), 1},
      {"line across the top edge", px(mx), top},
      {"fill across the left edge", 0, px(qy) + 1},
      {"fill across the right edge", right, px(qy) + 1},
      {"fill across the bottom edge", px(qx), 1},
      {"fill across the top edge", px(qx), top},
      {"8-bit image at the lower left corner", 0, 1},
      {"8-bit image at the lower right corner", right, 1},
      {"RGB image at the upper left corner", 0, top},
      {"image as rows at the upper right corner", right, top},
  };
  for (const Spot& spot : spots) {
    EXPECT_NE(at(spot.x, spot.y), 0u) << spot.what << " at " << spot.x << ", " << spot.y;
  }
  // Past the page's right edge the device's image has columns of its own, and below its bottom
  // a row of its own: none is written.
  EXPECT_EQ(page.written(right + 1, 0, device.m_raster_width - right, device.m_raster_height + 1),
            0);
  EXPECT_EQ(page.written(0, device.m_raster_height, device.m_raster_width + 1, 1), 0);
}

std::string system_name(const ::testing::TestParamInfo<int>& param) {
  return param.param == indexed_360 ? "indexed" : param.param == rgb_360 ? "rgb" : "bitonal";
}

INSTANTIATE_TEST_SUITE_P(ColourSystems, Past_The_Page,
                         ::testing::Values(indexed_360, rgb_360, bitonal_360), system_name);

}  // namespace
}  // namespace lindram::test
