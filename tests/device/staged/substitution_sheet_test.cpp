// The colour substitution of a plot, end to end: the custom items the user chose, the page's
// set-up, and a sheet drawn by the stand-in host's renderer front end through the device.
// Filled geometry and pixel rows are substituted; 8-bit images from the image source are not.
#include <gtest/gtest.h>
#include <png.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/drawing_file.h"
#include "host/plot_page.h"
#include "host/renderer_front_end.h"
#include "platform/release/host_text.h"
#include "tests/device/staged/drawing_page.h"
#include "tests/host/png_writer.h"

namespace lindram::test {
namespace {

// One red pixel, as a palette PNG and as an RGBA PNG.
std::vector<std::uint8_t> red_png(bool palette) {
  if (palette) {
    return encode_png({.width = 1,
                       .height = 1,
                       .colour_type = PNG_COLOR_TYPE_PALETTE,
                       .bit_depth = 8,
                       .samples = {0},
                       .palette = {255, 0, 0},
                       .trns = {},
                       .interlaced = false});
  }
  return encode_png({.width = 1,
                     .height = 1,
                     .colour_type = PNG_COLOR_TYPE_RGBA,
                     .bit_depth = 8,
                     .samples = {255, 0, 0, 255},
                     .palette = {},
                     .trns = {},
                     .interlaced = false});
}

// Squares of 2 x 2 multiples of 2.54 mm: at 360 dpi each covers device pixels 36 to 108 wide.
const char* const sheet = R"(lindram drawing 1
page
colour 255 0 0
fill 2.54 2.54 7.62 2.54 7.62 7.62 2.54 7.62
colour 0 255 0
fill 10.16 2.54 15.24 2.54 15.24 7.62 10.16 7.62
colour 255 255 255
fill 17.78 2.54 22.86 2.54 22.86 7.62 17.78 7.62
image palette.png 2.54 12.7 5.08 5.08
image rgba.png 10.16 12.7 5.08 5.08 rows
)";

// Device pixels in the middle of each square.
struct Spot {
  const char* what;
  std::int32_t x, y;
};
constexpr Spot red_fill{"red fill", 72, 72};
constexpr Spot green_fill{"green fill", 180, 72};
constexpr Spot white_fill{"white fill", 288, 72};
constexpr Spot image_8_bit{"8-bit image", 72, 216};
constexpr Spot image_rows{"image as rows", 180, 216};

std::string items(bool draw_to_black) {
  // Red to be printed blue; the items hold red in the low byte.
  return boolean_item("RASTER_ChangeColor", 1) +
         boolean_item("RASTER_Draw2Black", draw_to_black ? 1 : 0) +
         boolean_item("RASTER_ConvertColor1", 1) +
         long_item("RASTER_RGB_Compare1_IndexColor", 0x0000FF) +
         long_item("RASTER_RGB_Swap1_IndexColor", 0xFF0000);
}

class Substitution_Sheet : public ::testing::TestWithParam<int> {
 protected:
  void draw(bool draw_to_black) {
    page = std::make_unique<Drawing_Page>(GetParam(), 0x00FFFFFF, items(draw_to_black));
    std::map<std::string, std::vector<std::uint8_t>> files{{"palette.png", red_png(true)},
                                                           {"rgba.png", red_png(false)}};
    const host::Drawing drawing = host::parse_drawing(
        sheet, "sheet.drw", [&files](const std::string& name, const host::Png_Limits& limits) {
          return std::make_shared<const host::Png_Image>(host::decode_png(files.at(name), limits));
        });
    RASTER_Driver& device = page->device();
    host::Renderer_Front_End front_end(device, device.m_dpi,
                                       host::plot_page(page->staged().session().definition()));
    front_end.draw_page(drawing.pages[0]);
  }

  // The page pixel at a spot, without the fourth byte of RGB pages.
  std::uint32_t at(const Spot& spot) {
    return page->pixel(spot.x, page->height() - spot.y) & 0x00FFFFFFU;
  }

  std::unique_ptr<Drawing_Page> page;
};

TEST_P(Substitution_Sheet, ReplacesTheColourEverywhereButInEightBitImages) {
  draw(false);
  const RASTER_Driver& device = page->device();
  ASSERT_EQ(device.m_change_color, 1);
  if (device.m_color_system == 1) {
    // Page order: red in the low byte; white and black exchanged.
    EXPECT_EQ(at(red_fill), 0xFF0000U);
    EXPECT_EQ(at(green_fill), 0x00FF00U);
    EXPECT_EQ(at(white_fill), 0x000000U);
    EXPECT_EQ(at(image_8_bit), 0x0000FFU);
    EXPECT_EQ(at(image_rows), 0xFF0000U);
    return;
  }
  const auto red_index = static_cast<std::uint32_t>(device.m_compare_index[0]);
  const auto blue_index = static_cast<std::uint32_t>(device.m_swap_index[0] & 0xFF);
  ASSERT_NE(device.m_compare_index[0], -1);
  EXPECT_EQ(device.m_palette.get_entry(static_cast<int>(blue_index)) & 0xFFFFFF, 0x0000FFU);
  EXPECT_EQ(at(red_fill), blue_index);
  EXPECT_NE(at(green_fill), blue_index);
  EXPECT_NE(at(green_fill), red_index);
  EXPECT_EQ(at(image_8_bit), red_index);
  EXPECT_EQ(at(image_rows), blue_index);
}

TEST_P(Substitution_Sheet, DrawToBlackTurnsEverythingBlackButEightBitImages) {
  draw(true);
  const RASTER_Driver& device = page->device();
  ASSERT_EQ(device.m_draw_to_black, 1);
  const std::uint32_t black = device.m_color_system == 1
                                  ? 0xFFFFFFU
                                  : static_cast<std::uint32_t>(device.m_black_index & 0xFF);
  for (const Spot& spot : {red_fill, green_fill, image_rows}) {
    SCOPED_TRACE(spot.what);
    EXPECT_EQ(at(spot), black);
  }
  // White on the RGB page; on the indexed page white is palette index 0, the (white)
  // background, which stays.
  EXPECT_EQ(at(white_fill), device.m_color_system == 1 ? black : 0U);
  EXPECT_NE(at(image_8_bit), black);
  EXPECT_NE(at(image_8_bit), 0U);
}

INSTANTIATE_TEST_SUITE_P(ColourSystems, Substitution_Sheet, ::testing::Values(indexed_360, rgb_360),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return param.param == indexed_360 ? std::string("indexed")
                                                             : std::string("rgb");
                         });

}  // namespace
}  // namespace lindram::test
