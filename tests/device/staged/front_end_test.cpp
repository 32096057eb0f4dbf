// A small sheet drawn by the stand-in host's renderer front end through the staged driver's
// device, in each colour system, compared pixel by pixel with the page it should give: the
// geometry by the host's fill rule, each colour as the device stores it.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/drawing_file.h"
#include "host/plot_page.h"
#include "host/renderer_front_end.h"
#include "host/tessellation.h"
#include "platform/corra/zd_polygon_spans.h"
#include "tests/device/staged/drawing_page.h"
#include "tests/host/png_writer.h"

namespace lindram::test {
namespace {

using host::pack_rgba;

// 2 x 2 palette image: red, black / white, transparent.
std::vector<uint8_t> palette_png() {
  return encode_png({.width = 2,
                     .height = 2,
                     .colour_type = PNG_COLOR_TYPE_PALETTE,
                     .bit_depth = 8,
                     .samples = {0, 1, 2, 3},
                     .palette = {255, 0, 0, 0, 0, 0, 255, 255, 255, 0, 255, 0},
                     .trns = {255, 255, 255, 0},
                     .interlaced = false});
}

// 2 x 2 RGBA image: blue, transparent / black, white.
std::vector<uint8_t> rgba_png() {
  return encode_png({.width = 2,
                     .height = 2,
                     .colour_type = PNG_COLOR_TYPE_RGBA,
                     .bit_depth = 8,
                     .samples = {0, 0, 255, 255, 9, 9, 9, 0, 0, 0, 0, 255, 255, 255, 255, 255},
                     .palette = {},
                     .trns = {},
                     .interlaced = false});
}

const char* const geometry_sheet = R"(lindram drawing 1
page
weight 0.5
colour 200 0 0
line 2 2 40 2
cap butt
join miter
polyline 5 10 30 10 30 30
colour 0 0 0
fill 10 35 30 35 20 50
clip 35 5 55 5 55 25 35 25
colour 0 0 255
fill 30 0 60 0 60 30
)";

// Millimetres in multiples of 2.54 put the images on whole pixels at 360 dpi (36 pixels).
const char* const image_sheet = R"(lindram drawing 1
page
colour index 5
dot 45 45
clip 35 5 55 5 55 25 35 25
image pal.png 38.1 7.62 5.08 5.08
image rgba.png 53.34 10.16 5.08 5.08 rows
clip none
image rgba.png 2.54 38.1 5.08 5.08 rows
image pal.png 2.54 30.48 5.08 2.54
image rgba.png 45.72 30.48 5.08 5.08
)";

class Sheet : public ::testing::TestWithParam<int> {};

// The page the sheet should give, pixel by pixel in device coordinates.
class Expected_Page : public corra::Span_Sink {
 public:
  Expected_Page(RASTER_Driver& device) : m_device(device) {}

  std::map<std::pair<int32_t, int32_t>, uint32_t> pixels;

  // The stored value of a rendition's colour (blue in the low byte) and palette index.
  uint32_t value(uint32_t colour, uint8_t index) const {
    switch (m_device.m_color_system) {
      case 0: return index;
      case 1: return exchanged((colour >> 16 & 0xFF) | (colour & 0xFF00) | (colour & 0xFF) << 16);
      default: return (colour & 0xFFFFFF) == 0 ? 1 : 0;
    }
  }
  static uint32_t exchanged(uint32_t rgb_page_order) {
    const uint32_t low = rgb_page_order & 0xFFFFFF;
    const uint32_t top = rgb_page_order & 0xFF000000u;
    return low == 0 ? top | 0xFFFFFF : low == 0xFFFFFF ? top : rgb_page_order;
  }
  uint8_t nearest(uint32_t r, uint32_t g, uint32_t b, int skip = -1) const {
    int best = -1;
    int64_t best_distance = 0;
    for (int k = 0; k < 256; ++k) {
      if (k == skip) continue;
      const uint32_t e = m_device.m_palette.get_entry(k);
      const int64_t dr = int64_t{e >> 16 & 0xFF} - r;
      const int64_t dg = int64_t{e >> 8 & 0xFF} - g;
      const int64_t db = int64_t{e & 0xFF} - b;
      const int64_t d = dr * dr + dg * dg + db * db;
      if (best < 0 || d < best_distance) {
        best = k;
        best_distance = d;
      }
    }
    return static_cast<uint8_t>(best);
  }

  void paint(const std::vector<host::Strip>& strips, uint32_t value,
             const ZR_Contour_Set_Data* clip) {
    m_value = value;
    m_clip = clip;
    for (const host::Strip& strip : strips) {
      for (size_t t = 0; t + 2 < strip.size(); ++t) {
        const corra::Span_Point triangle[] = {{strip[t].x, strip[t].y},
                                              {strip[t + 1].x, strip[t + 1].y},
                                              {strip[t + 2].x, strip[t + 2].y}};
        const int32_t dx = std::max({triangle[0].x, triangle[1].x, triangle[2].x}) -
                           std::min({triangle[0].x, triangle[1].x, triangle[2].x});
        const int32_t dy = std::max({triangle[0].y, triangle[1].y, triangle[2].y}) -
                           std::min({triangle[0].y, triangle[1].y, triangle[2].y});
        corra::fill_polygon_spans(triangle, dx > dy,
                                  {0, 0, m_device.m_raster_width, m_device.m_raster_height}, *this);
      }
    }
  }
  void span(int32_t y, int32_t first, int32_t last) override {
    for (int32_t x = first; x <= last; ++x) {
      if (m_clip == nullptr ||
          m_clip->point_inside({static_cast<float>(x), static_cast<float>(y), 0.0F})) {
        pixels[{x, y}] = m_value;
      }
    }
  }

 private:
  RASTER_Driver& m_device;
  uint32_t m_value = 0;
  const ZR_Contour_Set_Data* m_clip = nullptr;
};

// A page of the staged device, the sheet drawn on it by the front end, and what it should hold.
struct Sheet_Page {
  // `prepare` sets the device up before the sheet is drawn.
  Sheet_Page(
      int entry, const char* text,
      const std::function<void(RASTER_Driver&)>& prepare = [](RASTER_Driver&) {})
      : page(entry), device(page.device()), expected(device) {
    prepare(device);
    std::map<std::string, std::vector<uint8_t>> files{{"pal.png", palette_png()},
                                                      {"rgba.png", rgba_png()}};
    const host::Drawing drawing = host::parse_drawing(
        text, "sheet.drw", [&files](const std::string& name, const host::Png_Limits& limits) {
          return std::make_shared<const host::Png_Image>(host::decode_png(files.at(name), limits));
        });
    front_end = std::make_unique<host::Renderer_Front_End>(
        device, device.m_dpi, host::plot_page(page.staged().session().definition()));
    front_end->draw_page(drawing.pages[0]);
    const ZR_DCI_Float_Point corners[] = {
        {px(35), px(5), 0}, {px(55), px(5), 0}, {px(55), px(25), 0}, {px(35), px(25), 0}};
    clip->add_contour(corners);
    for (const auto& p : corners) {
      device_ring.push_back(static_cast<int32_t>(std::floor(p.x + 0.5F)));
      device_ring.push_back(static_cast<int32_t>(std::floor(p.y + 0.5F)));
    }
    device_ring.push_back(device_ring[0]);
    device_ring.push_back(device_ring[1]);
  }

  float px(double mm) const { return static_cast<float>(mm * device.m_dpi / 25.4); }
  std::vector<host::Device_Point> points(std::vector<double> mm) const {
    std::vector<host::Device_Point> result;
    for (size_t i = 0; i + 1 < mm.size(); i += 2) {
      result.push_back({mm[i] * device.m_dpi / 25.4, mm[i + 1] * device.m_dpi / 25.4});
    }
    return result;
  }
  host::Window window() const { return {device.m_raster_width, device.m_raster_height}; }

  // Compares the page over the sheet, 60 mm each way, with what it should hold.
  void compare() {
    const auto size = static_cast<int32_t>(px(60));
    int64_t differences = 0;
    for (int32_t y = 0; y <= size; ++y) {
      const auto row = page.pixels(0, device.m_raster_height - y, size + 1);
      for (int32_t x = 0; x <= size; ++x) {
        const auto found = expected.pixels.find({x, y});
        const uint32_t want = found == expected.pixels.end() ? 0 : found->second;
        if (row[static_cast<size_t>(x)] != want && ++differences <= 5) {
          ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex
                        << row[static_cast<size_t>(x)] << " instead of " << want;
        }
      }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(expected.pixels.size(), 5000u);
  }

  Drawing_Page page;
  RASTER_Driver& device;
  Expected_Page expected;
  std::unique_ptr<host::Renderer_Front_End> front_end;
  ZR_Smart_Pointer<ZR_Contour_Set_Data> clip{new ZR_Contour_Set_Data};
  std::vector<int32_t> device_ring;  // the clip as the device hands it on
};

TEST_P(Sheet, ImagesAndDots) {
  Sheet_Page sheet(GetParam(), image_sheet);
  RASTER_Driver& device = sheet.device;
  Expected_Page& expected = sheet.expected;
  const uint32_t index5 = sheet.front_end->palette().get_entry(5) & 0xFFFFFF;
  expected.pixels[{static_cast<int32_t>(std::floor(sheet.px(45) + 0.5F)),
                   static_cast<int32_t>(std::floor(sheet.px(45) + 0.5F))}] =
      expected.value(index5, 5);

  // The palette image through the image source: red, black / white, transparent, on the
  // device's pixels x0.. and y0.. of the size given, optionally clipped by the device's ring.
  const uint32_t palette_colours[4] = {pack_rgba(255, 0, 0, 255), pack_rgba(0, 0, 0, 255),
                                       pack_rgba(255, 255, 255, 255), 0};
  const auto banded_image = [&](int32_t x0, int32_t y0, int32_t w, int32_t h, bool clipped) {
    for (int32_t y = y0; y < y0 + h; ++y) {
      for (int32_t x = x0; x < x0 + w; ++x) {
        const int32_t column = (x - x0) * 2 / w;
        const int32_t row = (y0 + h - 1 - y) * 2 / h;
        const uint32_t c = palette_colours[row * 2 + column];
        if (c >> 24 == 0) continue;
        if (clipped && !ZR_Contour_Set_Data::polygon_inside(sheet.device_ring, x, y)) continue;
        const uint32_t r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
        uint32_t v = 0;
        switch (device.m_color_system) {
          case 0: v = expected.nearest(r, g, b, 254); break;
          case 1: v = Expected_Page::exchanged(0xFF000000u | (c & 0xFFFFFF)); break;
          default: v = 2 * (r + g + b) < 765 ? 1 : 0; break;
        }
        expected.pixels[{x, y}] = v;
      }
    }
  };
  banded_image(540, 108, 72, 72, true);
  banded_image(36, 432, 72, 36, false);
  // The RGBA image: blue, transparent / black, white. Through the host's standard routine, and
  // converted by the front end and handed over as rows (where the palette index of a colour is
  // the nearest entry, 254 included).
  const uint32_t rgba_colours[4] = {pack_rgba(0, 0, 255, 255), 0, pack_rgba(0, 0, 0, 255),
                                    pack_rgba(255, 255, 255, 255)};
  const auto rgba_image = [&](int32_t x0, int32_t y0, bool as_rows, bool clipped) {
    for (int32_t y = y0; y < y0 + 72; ++y) {
      for (int32_t x = x0; x < x0 + 72; ++x) {
        const uint32_t c = rgba_colours[(y0 + 71 - y) / 36 * 2 + (x - x0) / 36];
        if (c >> 24 == 0) continue;
        if (clipped &&
            !sheet.clip->point_inside({static_cast<float>(x), static_cast<float>(y), 0.0F})) {
          continue;
        }
        const uint32_t r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
        const bool black = (c & 0xFFFFFF) == 0;
        expected.pixels[{x, y}] = device.m_color_system == 0   ? expected.nearest(r, g, b)
                                  : device.m_color_system == 1 ? Expected_Page::exchanged(c)
                                  : as_rows                    ? (2 * (r + g + b) < 765 ? 1u : 0u)
                                  : black                      ? 1u
                                                               : 0u;
      }
    }
  };
  rgba_image(648, 432, false, false);
  rgba_image(756, 144, true, true);
  rgba_image(36, 540, true, false);
  sheet.compare();
}

TEST_P(Sheet, LinesAndFills) {
  Sheet_Page sheet(GetParam(), geometry_sheet);
  Expected_Page& expected = sheet.expected;
  const uint32_t red = 200 << 16;
  const uint32_t red_value = expected.value(red, expected.nearest(200, 0, 0));
  std::vector<host::Strip> strips;
  host::tessellate_stroke(sheet.points({2, 2, 40, 2}), false, sheet.px(0.5), host::Cap::round,
                          host::Join::round, sheet.window(), strips);
  expected.paint(strips, red_value, nullptr);
  strips.clear();
  host::tessellate_stroke(sheet.points({5, 10, 30, 10, 30, 30}), false, sheet.px(0.5),
                          host::Cap::butt, host::Join::miter, sheet.window(), strips);
  expected.paint(strips, red_value, nullptr);
  strips.clear();
  host::tessellate_fill(sheet.points({10, 35, 30, 35, 20, 50}), sheet.window(), strips);
  expected.paint(strips, expected.value(0, expected.nearest(0, 0, 0)), nullptr);
  strips.clear();
  host::tessellate_fill(sheet.points({30, 0, 60, 0, 60, 30}), sheet.window(), strips);
  expected.paint(strips, expected.value(0xFF, expected.nearest(0, 0, 255)), sheet.clip.get());
  sheet.compare();
}

// Filled geometry reaches the page through the device's rows action, so the colour substitution
// applies to it: with draw-to-black every pixel of the sheet prints black.
TEST(SheetSubstitution, FilledGeometryIsSubstituted) {
  for (const int entry : {indexed_360, rgb_360}) {
    SCOPED_TRACE(entry);
    Sheet_Page sheet(entry, geometry_sheet, [](RASTER_Driver& device) {
      device.m_change_color = 1;
      device.m_draw_to_black = 1;
      device.m_black_index = 217;
    });
    const uint32_t black =
        sheet.device.m_color_system == 0 ? 217u : 0x00FFFFFFu;  // RGB 255: black on the page
    const auto size = static_cast<int32_t>(sheet.px(60));
    int64_t drawn = 0;
    for (int32_t y = 0; y <= size; ++y) {
      for (const uint32_t value :
           sheet.page.pixels(0, sheet.device.m_raster_height - y, size + 1)) {
        if (value == 0) continue;
        ++drawn;
        ASSERT_EQ(value, black) << "row " << y;
      }
    }
    EXPECT_GT(drawn, 5000);
  }
}

// Images: those the host's standard routine draws reach the page through the rows action and are
// substituted; 8-bit images come in bands and never are.
TEST(SheetSubstitution, OnlyImagesDrawnAsRowsAreSubstituted) {
  for (const int entry : {indexed_360, rgb_360}) {
    SCOPED_TRACE(entry);
    Sheet_Page sheet(entry, image_sheet, [](RASTER_Driver& device) {
      device.m_change_color = 1;
      device.m_draw_to_black = 1;
      device.m_black_index = 217;
    });
    const bool indexed = sheet.device.m_color_system == 0;
    const uint32_t black = indexed ? 217u : 0x00FFFFFFu;
    const auto at = [&](int32_t x, int32_t y) {
      return sheet.page.pixel(x, sheet.device.m_raster_height - y);
    };
    // The RGBA image's blue pixel (top left, x 648, y 503) and the rows image's blue pixel.
    EXPECT_EQ(at(650, 500) & 0x00FFFFFFu, black);
    EXPECT_EQ(at(40, 608) & 0x00FFFFFFu, black);
    // The banded palette image's red pixel (top left, x 36, y 467) keeps its colour.
    EXPECT_EQ(at(40, 465), indexed ? sheet.expected.nearest(255, 0, 0, 254) : 0xFF0000FFu);
  }
}

std::string system_name(const ::testing::TestParamInfo<int>& param) {
  return param.param == indexed_360 ? "indexed" : param.param == rgb_360 ? "rgb" : "bitonal";
}

INSTANTIATE_TEST_SUITE_P(ColourSystems, Sheet, ::testing::Values(indexed_360, rgb_360, bitonal_360),
                         system_name);

}  // namespace
}  // namespace lindram::test
