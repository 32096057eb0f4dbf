// Clearing the page and drawing dots, on the page raster of a staged device.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "device/page_image.h"
#include "platform/corra/zr_standard_calls.h"
#include "platform/release/host_text.h"
#include "tests/device/staged/drawing_page.h"
#include "tests/device/staged/host_error.h"

namespace page_image = lindram::device::page;

namespace lindram::test {
namespace {

// The detail text that each severe error raised for an unknown colour system must carry; it is
// compared whole, so any change to the wording in the drawing code must be matched here.
constexpr host_string_view kInvalidColorSystem = HT("Invalid color system or palette depth");
// The revision text those same errors must report, compared exactly against the error's revision
// field.
constexpr host_string_view kRasterdraw = HT("$Workfile: rasterdraw $ $Revision: 33 $");

// Renderer y grows upward, so a dot at (x, y) lands in page column x and row H - y; for example
// (5, 7) lands in row H - 7. Points with x from 0 to W and y from 0 to H are drawn, which includes
// column W and row H. The last four cases lie one step outside, and nothing may be written where
// they would land.
TEST(DrawingDots, OnePixelDotFlipsYAndStaysInsideTheWindow) {
  Drawing_Page page(rgb_360);
  const std::int32_t W = page.width();
  const std::int32_t H = page.height();
  // With blue in the colour's low byte, 0x112233 must reach the page as 0x00332211, red in the low
  // byte, as the expected pixel below shows.
  page.rendition.set_color(0x112233);
  struct Case {
    std::int32_t x, y;
    bool drawn;
    std::int32_t column, row;
  };
  // For the four outside points the column and row name the nearest page pixel, which must stay 0,
  // so a dot moved inside instead of dropped would show.
  const Case cases[] = {
      {0, 0, true, 0, H},   {W, H, true, W, 0},      {5, 7, true, 5, H - 7},
      {-1, 0, false, 0, H}, {0, H + 1, false, 0, 0}, {W + 1, 0, false, W, H},
      {0, -1, false, 0, H},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dot at " << c.x << ", " << c.y);
    // Clearing before each case keeps the dot of the case before out of the pixel and corner
    // counts.
    page.clear();
    page.dot(c.x, c.y);
    EXPECT_EQ(page.pixel(c.column, c.row), c.drawn ? 0x00332211U : 0U);
    // Around the page's corners only a corner dot itself is written: no pixel beside it.
    const bool corner_dot = c.drawn && c.column != 5;
    // Each 3 x 3 window starts at a corner or two pixels before it, so a pixel drawn beside a
    // corner dot would raise the sum above 1; corner_dot holds for every drawn case but (5, 7),
    // the only one whose column is 5.
    EXPECT_EQ(page.written(0, 0, 3, 3) + page.written(W - 2, H - 2, 3, 3) +
                  page.written(0, H - 2, 3, 3) + page.written(W - 2, 0, 3, 3),
              corner_dot ? 1 : 0);
  }
  // After drawing, the staged device's probe must name this page's device as the current output
  // driver.
  EXPECT_EQ(page.staged().probe().current_output_driver(), &page.device());
}

// On RGB pages a black rendition colour becomes white and white becomes black, with the fourth
// byte kept (0xAB000000 becomes 0xABFFFFFF). Indexed pages take the rendition's palette index 7,
// or the low byte 0x34 of an explicit 0x1234. On bitonal pages black on white gives 1 and red
// gives 0; on a black background the results are reversed.
TEST(DrawingDots, PixelValuesByColourSystem) {
  struct Case {
    const char* name;
    int entry;
    std::int32_t background;  // red in the low byte
    std::uint32_t color;      // blue in the low byte
    bool explicit_color;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"RGB black: white, fourth byte kept", rgb_360, 0xFFFFFF, 0xAB000000, false, 0xABFFFFFF},
      {"RGB white: black", rgb_360, 0xFFFFFF, 0x12FFFFFF, false, 0x12000000},
      {"RGB: red, green, blue from the low byte up", rgb_360, 0xFFFFFF, 0x00112233, true,
       0x00332211},
      {"indexed: the rendition's palette index", indexed_360, 0xFFFFFF, 0x1234, false, 7},
      {"indexed: the explicit colour's low byte", indexed_360, 0xFFFFFF, 0x1234, true, 0x34},
      {"bitonal: black on white", bitonal_360, 0xFFFFFF, 0xFF000000, false, 1},
      {"bitonal: red on white", bitonal_360, 0xFFFFFF, 0x00FF0000, false, 0},
      {"bitonal: black on black", bitonal_360, 0x000000, 0x00000000, true, 0},
      {"bitonal: red on black", bitonal_360, 0x000000, 0x00FF0000, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing_Page page(c.entry, c.background);
    page.rendition.set_palette_index(7);
    // When the colour is passed explicitly, the rendition gets this grey instead, so the case
    // shows that the explicit colour wins over the rendition's.
    const std::uint32_t other = 0x00808080;
    page.rendition.set_color(c.explicit_color ? other : c.color);
    // A null colour pointer makes the dot use the rendition's colour or palette index.
    page.dot(3, 4, c.explicit_color ? &c.color : nullptr);
    EXPECT_EQ(page.pixel(3, page.height() - 4), c.expected);
  }
}

TEST(DrawingDots, ClearEmptiesThePage) {
  Drawing_Page page(indexed_360);
  page.rendition.set_palette_index(9);
  page.dot(1, 1);
  page.dot(100, 200);
  page.clear();
  // A window one wider and one taller than width and height takes in column W and row H as well,
  // so the whole page must be empty after clear.
  EXPECT_EQ(page.written(0, 0, page.width() + 1, page.height() + 1), 0);
}

// The square dot above 600 dpi: 4 x 4 pixels from x - 1 and y + 2, pushed inside at the edges.
TEST(DrawingDots, SquareDotOfFourPixelsIsPushedInsideAtTheEdges) {
  Drawing_Page page(rgb_720);
  // The 720 dpi entry must lie above 600 dpi, or the 4 x 4 dot would not be the one drawn.
  ASSERT_GT(page.device().m_dpi, 600);
  const std::int32_t W = page.width();
  const std::int32_t H = page.height();
  page.rendition.set_color(0x0000FF);
  struct Case {
    std::int32_t x, y;
    std::int32_t left, top;  // page column and row of the dot's top left pixel
  };
  // For (50, 60) the block starts at column 49 and row H - 62. At (0, 10) the start column -1 is
  // moved to 0. At W the block would reach W + 2, so it starts at W - 3. At y = 0 the rows would
  // reach H + 1, so the top row becomes H - 3. At y = H the top row -2 becomes 0.
  const Case cases[] = {
      {0, 10, 0, H - 12}, {1, 10, 0, H - 12}, {W, 10, W - 3, H - 12}, {W - 3, 10, W - 4, H - 12},
      {10, 0, 9, H - 3},  {10, H, 9, 0},      {10, H - 1, 9, 0},      {50, 60, 49, H - 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dot at " << c.x << ", " << c.y);
    page.clear();
    page.dot(c.x, c.y);
    EXPECT_EQ(page.written(c.left, c.top, 4, 4), 16);
    // The 8 x 8 window around the block must hold no more than its 16 pixels, so nothing else is
    // written nearby.
    EXPECT_EQ(page.written(c.left - 2, c.top - 2, 8, 8), 16);
  }
}

// Above 400 and up to 600 dpi the dot is 2 x 2: columns x and x + 1, renderer rows y + 1 and y.
TEST(DrawingDots, SquareDotOfTwoPixelsCoversTheRowAboveThePoint) {
  // At 500 dpi the top row of the block is the one for y + 1: (10, 20) starts at row H - 21. At x
  // = W column W + 1 would be off the page, so the block starts at W - 1. At y = H row -1 becomes
  // 0. At y = 0 the rows are H - 1 and H.
  Drawing_Page page = Drawing_Page::with_resolution(500, 1);
  ASSERT_EQ(page.device().m_dpi, 500);
  const std::int32_t W = page.width();
  const std::int32_t H = page.height();
  page.rendition.set_color(0x0000FF);
  struct Case {
    std::int32_t x, y;
    std::int32_t left, top;
  };
  const Case cases[] = {
      {10, 20, 10, H - 21}, {W, 20, W - 1, H - 21}, {10, H, 10, 0}, {10, 0, 10, H - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dot at " << c.x << ", " << c.y);
    page.clear();
    page.dot(c.x, c.y);
    EXPECT_EQ(page.written(c.left, c.top, 2, 2), 4);
    // The 4 x 4 window around the 2 x 2 block must hold only its 4 pixels.
    EXPECT_EQ(page.written(c.left - 1, c.top - 1, 4, 4), 4);
  }
}

TEST(DrawingDots, ClipContourLimitsEveryKindOfDot) {
  ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
  // Everything with x from 10 to 19.5.
  const std::vector<ZR_DCI_Float_Point> band{
      {9.5F, -1, 0}, {19.5F, -1, 0}, {19.5F, 1e5F, 0}, {9.5F, 1e5F, 0}};
  // The band keeps columns 10 to 19, so one-pixel dots at 9 and 10 and the 4 x 4 dot starting at
  // column 9 test the clip on each side of its left edge.
  clip->add_contour(band);
  {
    SCOPED_TRACE("one pixel");
    Drawing_Page page(rgb_360);
    page.rendition.set_contour_set(clip);
    page.dot(9, 5);
    page.dot(10, 6);
    EXPECT_EQ(page.pixel(9, page.height() - 5), 0U);
    EXPECT_NE(page.pixel(10, page.height() - 6), 0U);
  }
  {
    SCOPED_TRACE("4 x 4: columns 9 to 12, of which 9 is outside");
    Drawing_Page page(rgb_720);
    page.rendition.set_contour_set(clip);
    page.dot(10, 50);
    EXPECT_EQ(page.written(9, page.height() - 52, 1, 4), 0);
    EXPECT_EQ(page.written(10, page.height() - 52, 3, 4), 12);
  }
  // Once both pages are gone the clip's count is back to 1, the reference held by clip itself.
  EXPECT_EQ(clip->reference_count(), 1);
}

TEST(DrawingDots, CancelReleasesThePageAndNothingIsDrawnAfter) {
  // Both the one-pixel dot (360 dpi) and the square dot (720 dpi) must release the page image once
  // progress is cancelled. Later dots and clear must not create a new one.
  for (const int entry : {rgb_360, rgb_720}) {
    SCOPED_TRACE(entry);
    Drawing_Page page(entry);
    page.dot(5, 5);
    page.progress().set_cancelled(true);
    page.dot(6, 6);
    EXPECT_EQ(page_image::image(page.device().page()), nullptr);
    page.dot(7, 7);
    page.clear();
    EXPECT_EQ(page_image::image(page.device().page()), nullptr);
  }
}

TEST(DrawingDots, UnknownColourSystemIsASevereError) {
  struct Case {
    int entry;
    const host_char* function;
    bool clear;
  };
  const Case cases[] = {
      {rgb_360, HT("raster_plotter_clear_drawing_buffer"), true},
      {rgb_360, HT("raster_plotter_draw_dci_dot"), false},
      {rgb_720, HT("raster_plotter_draw_over400dpi_dci_dot"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::string(c.function, c.function + host_string_view(c.function).size()));
    Drawing_Page page(c.entry);
    // Colour system 3 matches none that the drawing code handles, so each case's function must
    // raise severe error 102 under its own name and draw nothing around (20, 20).
    page.device().m_color_system = 3;
    const auto error = host_error_of([&] { c.clear ? page.clear() : page.dot(20, 20); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->severe);
    EXPECT_EQ(error->number, 102);
    EXPECT_EQ(error->function, c.function);
    EXPECT_EQ(error->detail, kInvalidColorSystem);
    EXPECT_EQ(error->revision, kRasterdraw);
    EXPECT_EQ(page.written(16, page.height() - 24, 8, 8), 0);
  }
}

// The cases fit width = weight × dpi / 10, with weight 0 and NaN taken as 1.0 and results below 1
// raised to 1. For example, 2.5 at 360 dpi gives 90, and 0.02 gives 0.72, raised to 1.
TEST(DrawingPolytriangles, EachTriangleOfTheStripIsFilledWithTheDevicesWidth) {
  struct Case {
    const char* name;
    int entry;
    float weight;
    std::int32_t width;
  };
  const Case cases[] = {
      {"720 dpi, weight 0: 1.0", rgb_720, 0.0F, 72},
      {"360 dpi, weight 0.02: 0.72 raised to 1", rgb_360, 0.02F, 1},
      {"360 dpi, weight 2.5", indexed_360, 2.5F, 90},
      {"weight not a number: 1.0", bitonal_360, std::numeric_limits<float>::quiet_NaN(), 36},
  };
  // Three triangles: wide, tall, and as wide as tall (not wide).
  const std::vector<ZR_DCI_Point> strip{
      {10, 10, 0}, {30, 12, 0}, {12, 14, 0}, {14, 40, 0}, {20, 20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing_Page page(c.entry);
    page.rendition.set_weight(c.weight);
    page.rendition.set_color(0);  // black: drawn on every page
    page.rendition.set_palette_index(5);
    // The recording keeps the host standard calls made while it exists, which lets the test
    // inspect each filled triangle.
    corra::Standard_Call_Recording recording;
    page.polytriangle(strip);
    ASSERT_EQ(recording.calls().size(), 3U);
    const bool wide[] = {true, false, false};
    for (std::size_t t = 0; t < 3; ++t) {
      const corra::Standard_Call& call = recording.calls()[t];
      EXPECT_EQ(call.routine, "ZD_Fill_2DI_Polygon");
      EXPECT_EQ(call.count, 3);
      EXPECT_EQ(call.width, c.width);
      EXPECT_EQ(call.wide, wide[t]) << t;
      ASSERT_EQ(call.points.size(), 3U);
      // Triangle t of the strip starts at strip point t and ends at strip point t + 2, so five
      // points give the three calls.
      EXPECT_EQ(call.points[0].x, strip[t].x);
      EXPECT_EQ(call.points[2].y, strip[t + 2].y);
    }
    // The host filled them through the device's rows.
    EXPECT_GT(page.written(10, page.height() - 40, 21, 31), 0);
  }
}

TEST(DrawingPolytriangles, ClipOrMode64GoToTheHostWholeAndShortStripsDrawNothing) {
  const std::vector<ZR_DCI_Point> strip{{10, 10, 0}, {30, 12, 0}, {12, 14, 0}, {14, 40, 0}};
  {
    Drawing_Page page(rgb_360);
    corra::Standard_Call_Recording recording;
    // A strip of two points makes no triangle, so no call is made.
    page.polytriangle({strip[0], strip[1]});
    EXPECT_TRUE(recording.calls().empty());
    // With mode 64 the whole strip goes to the host's polytriangle routine in one call, counting
    // all four points.
    page.rendition.set_mode(64);
    page.polytriangle(strip);
    ASSERT_EQ(recording.calls().size(), 1U);
    EXPECT_EQ(recording.calls()[0].routine, "ZD_Standard_Draw_DCI_Polytriangle");
    EXPECT_EQ(recording.calls()[0].count, 4);
  }
  {
    Drawing_Page page(rgb_360);
    ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
    // A contour set on the rendition also sends the strip whole to the host, even though this
    // triangle covers the page.
    const std::vector<ZR_DCI_Float_Point> all{{-1, -1, 0}, {1e5F, -1, 0}, {1e5F, 1e5F, 0}};
    clip->add_contour(all);
    page.rendition.set_contour_set(clip);
    corra::Standard_Call_Recording recording;
    page.polytriangle(strip);
    ASSERT_EQ(recording.calls().size(), 1U);
    EXPECT_EQ(recording.calls()[0].routine, "ZD_Standard_Draw_DCI_Polytriangle");
  }
  {
    Drawing_Page page(rgb_360);
    // With progress cancelled nothing reaches the host and the page image is released.
    page.progress().set_cancelled(true);
    corra::Standard_Call_Recording recording;
    page.polytriangle(strip);
    EXPECT_TRUE(recording.calls().empty());
    EXPECT_EQ(page_image::image(page.device().page()), nullptr);
  }
}

}  // namespace
}  // namespace lindram::test
