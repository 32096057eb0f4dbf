// Rectangles of pixel rows with the colour substitution, and DCI images placed at a point, on the
// page raster of a staged device.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "device/page_image.h"
#include "platform/corra/zr_bitonal_format.h"
#include "platform/corra/zr_buffer.h"
#include "platform/corra/zr_standard_calls.h"
#include "platform/release/host_text.h"
#include "tests/device/staged/drawing_page.h"
#include "tests/device/staged/host_error.h"
#include "tests/device/staged/test_image_source.h"

namespace page_image = lindram::device::page;

namespace lindram::test {
namespace {

struct Substitution {
  std::int32_t draw_to_black = 0;
  // -1 rows match no pixel, not even index 255.
  std::array<std::int32_t, 3> compare_index{-1, -1, -1};
  std::array<std::int32_t, 3> swap_index{-1, -1, -1};
  std::int32_t black_index = 0;
  // One flag per row of compare_rgb and swap_rgb; a row whose flag is 0 is skipped.
  std::array<std::int32_t, 3> convert{};
  std::array<Raster_RGB, 3> compare_rgb{};
  std::array<Raster_RGB, 3> swap_rgb{};
};

// The substitution state a page's set-up leaves, given directly.
void substitute(RASTER_Driver& device, const Substitution& s) {
  // Setting m_change_color to 1 switches substitution on; the remaining fields are copied as
  // given, which replaces any earlier substitution.
  device.m_change_color = 1;
  device.m_draw_to_black = s.draw_to_black;
  device.m_compare_index = s.compare_index;
  device.m_swap_index = s.swap_index;
  device.m_black_index = s.black_index;
  device.m_convert_color = s.convert;
  device.m_compare_rgb = s.compare_rgb;
  device.m_swap_rgb = s.swap_rgb;
}

TEST(DrawingIndexedRows, SubstitutionOfIndexes) {
  const std::vector<std::uint8_t> row{0, 5, 6, 255, 254, 7};
  struct Case {
    const char* name;
    bool on;
    Substitution substitution;
    std::vector<std::uint32_t> expected;
  };
  // Swap values are written as a byte: 0x107 becomes 7. Compare values are also taken as a byte,
  // so 0x106 matches 6 and row 1 is not tried after a match. Draw-to-black writes black_index 217
  // over every index but 0.
  const Case cases[] = {
      {"off: written unchanged", false, {}, {0, 5, 6, 255, 254, 7}},
      {"row 2 only; the -1 rows match nothing, not even 255",
       true,
       {.compare_index = {-1, 5, -1}, .swap_index = {-1, 0x107, -1}},
       {0, 7, 6, 255, 254, 7}},
      {"compared as a byte; first match ends",
       true,
       {.compare_index = {0x106, 6, -1}, .swap_index = {9, 10, -1}},
       {0, 5, 9, 255, 254, 7}},
      {"draw-to-black keeps 0",
       true,
       {.draw_to_black = 1, .black_index = 217},
       {0, 217, 217, 217, 217, 217}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing_Page page(indexed_360);
    if (c.on) substitute(page.device(), c.substitution);
    // The corners (10, 20) and (15, 20) make one row of six indexed pixels, six bytes per row.
    page.rows({10, 20, 0}, {15, 20, 0}, 6, row.data());
    EXPECT_EQ(page.pixels(10, page.height() - 20, 6), c.expected);
  }
}

// Pixels as the renderer hands them: blue, green, red, fourth byte.
std::vector<std::uint8_t> bgra(std::initializer_list<std::uint32_t> rgb_and_fourth) {
  // Each value is split into its four bytes, low byte first: 0x44112233 gives 0x33, 0x22, 0x11,
  // 0x44.
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t v : rgb_and_fourth) {
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                  static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)});
  }
  return bytes;
}

TEST(DrawingRgbRows, ByteOrderExchangeAndSubstitution) {
  // 0xAARRGGBB in, 0xAABBGGRR on the page; the five pixels twice, so that each is converted
  // both in a vector of pixels and alone at the row's end.
  const std::vector<std::uint8_t> row =
      bgra({0x44112233, 0x80000000, 0x07FFFFFF, 0x01102030, 0x02FF0000, 0x44112233, 0x80000000,
            0x07FFFFFF, 0x01102030, 0x02FF0000});
  const Raster_RGB match{0x10, 0x20, 0x30};
  struct Case {
    const char* name;
    bool on;
    Substitution substitution;
    std::vector<std::uint32_t> expected;
  };
  // Pixel 0x01102030 matches the compare colour 0x10, 0x20, 0x30 and becomes 1, 2, 3, written
  // 0x01030201. In the black-finds-black case 0x80000000, which is otherwise written white,
  // matches compare 0, 0, 0. In the last case 0x02FF0000 matches, and the swap colour 0, 0, 0 is
  // written 0x02FFFFFF.
  const Case cases[] = {
      {"off", false, {}, {0x44332211, 0x80FFFFFF, 0x07000000, 0x01302010, 0x020000FF}},
      {"draw-to-black, white too",
       true,
       {.draw_to_black = 1},
       {0x44FFFFFF, 0x80FFFFFF, 0x07FFFFFF, 0x01FFFFFF, 0x02FFFFFF}},
      {"row 1 matches and row 2 is not tried",
       true,
       {.convert = {1, 1, 0},
        .compare_rgb = {match, match},
        .swap_rgb = {Raster_RGB{1, 2, 3}, Raster_RGB{9, 9, 9}}},
       {0x44332211, 0x80FFFFFF, 0x07000000, 0x01030201, 0x020000FF}},
      {"a row whose flag is off is skipped",
       true,
       {.convert = {0, 1, 0},
        .compare_rgb = {match, match},
        .swap_rgb = {Raster_RGB{1, 2, 3}, Raster_RGB{9, 9, 9}}},
       {0x44332211, 0x80FFFFFF, 0x07000000, 0x01090909, 0x020000FF}},
      {"the colour to replace is exchanged too: black finds black",
       true,
       {.convert = {0, 0, 1},
        .compare_rgb = {Raster_RGB{}, Raster_RGB{}, Raster_RGB{0, 0, 0}},
        .swap_rgb = {Raster_RGB{}, Raster_RGB{}, Raster_RGB{0xFF, 0, 0}}},
       {0x44332211, 0x800000FF, 0x07000000, 0x01302010, 0x020000FF}},
      {"print colour 0, 0, 0 is written 255, 255, 255",
       true,
       {.convert = {1, 0, 0},
        .compare_rgb = {Raster_RGB{0xFF, 0, 0}},
        .swap_rgb = {Raster_RGB{0, 0, 0}}},
       {0x44332211, 0x80FFFFFF, 0x07000000, 0x01302010, 0x02FFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing_Page page(rgb_360);
    if (c.on) substitute(page.device(), c.substitution);
    // The corners span x 10 to 19 on one row, and 0 bytes per row takes the rectangle's width, so
    // all ten pixels form one row.
    page.rows({10, 20, 0}, {19, 20, 0}, 0, row.data());
    std::vector<std::uint32_t> twice = c.expected;
    twice.insert(twice.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(page.pixels(10, page.height() - 20, 10), twice);
  }
}

TEST(DrawingRgbRows, BytesPerRowGiveThePixelsOfARow) {
  const std::vector<std::uint8_t> data =
      bgra({0x01000001, 0x02000002, 0x03000003, 0x04000004, 0x05000005, 0x06000006});
  {
    SCOPED_TRACE("0: the rectangle's width, 3 pixels a row");
    Drawing_Page page(rgb_360);
    // The rectangle is 3 pixels wide, so the six pixels fill renderer rows 21 and 20, three each,
    // and column 13 stays 0; 0x01000001 is written 0x01010000.
    page.rows({10, 21, 0}, {12, 20, 0}, 0, data.data());
    EXPECT_EQ(page.pixels(10, page.height() - 21, 4, 2),
              (std::vector<std::uint32_t>{0x01010000, 0x02020000, 0x03030000, 0, 0x04040000,
                                          0x05050000, 0x06060000, 0}));
  }
  {
    SCOPED_TRACE("10: 2 pixels a row, rows 8 bytes apart, past the one-pixel-wide rectangle");
    Drawing_Page page(rgb_360);
    page.rows({10, 21, 0}, {10, 20, 0}, 10, data.data());
    // Ten bytes hold two whole pixels, so each row takes two, and the third column stays 0.
    EXPECT_EQ(page.pixels(10, page.height() - 21, 3, 2),
              (std::vector<std::uint32_t>{0x01010000, 0x02020000, 0, 0x03030000, 0x04040000, 0}));
  }
}

// An image scaled up reaches the device as calls whose rows repeat the row of the call before;
// what the device kept of that row must follow what the next call really brings.
TEST(DrawingRgbRows, EachCallShowsItsOwnRowsWhateverTheCallBeforeWas) {
  std::vector<std::uint8_t> row =
      bgra({0x01112233, 0x02445566, 0x03000000, 0x04FFFFFF, 0x05778899});
  // The row as written with substitution off: each pixel's byte order exchanged, black and white
  // swapped.
  const std::vector<std::uint32_t> as_given{0x01332211, 0x02665544, 0x03FFFFFF, 0x04000000,
                                            0x05998877};
  Drawing_Page page(rgb_360);
  // The page row of the first call, at renderer y 30; later calls go one row further on.
  const std::int32_t top = page.height() - 30;
  std::int32_t y = 30;
  // One row a call, as the host hands a repeated image row; returns the page row written.
  const auto draw = [&](const std::vector<std::uint8_t>& pixels, std::int32_t count) {
    // y counts down after each call, so each call writes a new page row and earlier results stay
    // as they are.
    page.rows({10, y, 0}, {10 + count - 1, y, 0}, 0, pixels.data());
    return page.pixels(10, page.height() - y--, 5);
  };
  EXPECT_EQ(draw(row, 5), as_given);
  EXPECT_EQ(draw(row, 5), as_given) << "the same row again";
  {
    SCOPED_TRACE("the same memory with other pixels");
    // Byte 16 is the blue byte of the fifth pixel; changing 0x99 to 0x10 must show as 0x05108877,
    // even though the memory address is the same as before.
    row[4 * 4] = 0x10;
    std::vector<std::uint32_t> changed = as_given;
    changed[4] = 0x05108877;
    EXPECT_EQ(draw(row, 5), changed);
    row[4 * 4] = 0x99;
  }
  EXPECT_EQ(draw(row, 5), as_given);
  {
    SCOPED_TRACE("a narrower row of the same pixels, then the wider one");
    std::vector<std::uint32_t> narrower = as_given;
    narrower[3] = narrower[4] = 0;
    // With only three pixels given, columns 13 and 14 of this row stay 0; the next call must again
    // write all five.
    EXPECT_EQ(draw(row, 3), narrower);
    EXPECT_EQ(draw(row, 5), as_given);
  }
  {
    SCOPED_TRACE("substitution switched on, then another substitution");
    // Draw-to-black makes every pixel white, keeping its fourth byte.
    substitute(page.device(), {.draw_to_black = 1});
    EXPECT_EQ(draw(row, 5), (std::vector<std::uint32_t>{0x01FFFFFF, 0x02FFFFFF, 0x03FFFFFF,
                                                        0x04FFFFFF, 0x05FFFFFF}));
    // Pixel 0x01112233 matches 0x11, 0x22, 0x33 and becomes 7, 8, 9, written 0x01090807; the kept
    // row from draw-to-black must not be reused.
    substitute(page.device(), {.convert = {1, 0, 0},
                               .compare_rgb = {Raster_RGB{0x11, 0x22, 0x33}},
                               .swap_rgb = {Raster_RGB{7, 8, 9}}});
    std::vector<std::uint32_t> swapped = as_given;
    swapped[0] = 0x01090807;
    EXPECT_EQ(draw(row, 5), swapped);
    // Clearing m_change_color switches substitution off again, and the row is written as given.
    page.device().m_change_color = 0;
    EXPECT_EQ(draw(row, 5), as_given);
  }
  {
    SCOPED_TRACE("no memory to keep the row: the next call converts its own");
    Drawing_Page fresh(rgb_360);
    // The converted row's memory is the first the device asks for, the kept row's the second.
    corra::testing::fail_buffer_allocation(2);
    // With the second allocation failing, the first call still draws its row. The second call,
    // after byte 0 changes to 0x44, must show 0x01442211, converted from its own data.
    fresh.rows({10, 30, 0}, {14, 30, 0}, 0, row.data());
    corra::testing::fail_buffer_allocation(0);
    row[0] = 0x44;
    fresh.rows({10, 29, 0}, {14, 29, 0}, 0, row.data());
    row[0] = 0x33;
    std::vector<std::uint32_t> changed = as_given;
    changed[0] = 0x01442211;
    EXPECT_EQ(fresh.pixels(10, fresh.height() - 30, 5), as_given);
    EXPECT_EQ(fresh.pixels(10, fresh.height() - 29, 5), changed);
  }
  EXPECT_EQ(page.written(10, top - 1, 5, 1), 0) << "nothing below the first row drawn";
}

TEST(DrawingRows, OnlyTheFirstCornerIsTested) {
  const std::vector<std::uint8_t> data(64, 3);
  Drawing_Page reference(indexed_360);
  const std::int32_t W = reference.width();
  const std::int32_t H = reference.height();
  // Indexed rows from (2, 5) to (5, 3), four bytes per row; the 8 x 5 window from renderer y 6
  // down to 2 holds the whole rectangle.
  reference.rows({2, 5, 0}, {5, 3, 0}, 4, data.data());
  const std::vector<std::uint32_t> expected = reference.pixels(0, H - 6, 8, 5);
  {
    SCOPED_TRACE("corners reversed: the same page");
    Drawing_Page page(indexed_360);
    page.rows({5, 3, 0}, {2, 5, 0}, 4, data.data());
    EXPECT_EQ(page.pixels(0, H - 6, 8, 5), expected);
  }
  {
    SCOPED_TRACE("first corner outside: nothing");
    Drawing_Page page(indexed_360);
    for (const ZR_DCI_Point first : {ZR_DCI_Point{-1, 5, 0}, ZR_DCI_Point{2, H + 1, 0},
                                     ZR_DCI_Point{W + 1, 5, 0}, ZR_DCI_Point{2, -1, 0}}) {
      // Each first corner lies one step off the page on one side; the three corner windows must
      // stay empty.
      page.rows(first, {3, 4, 0}, 4, data.data());
    }
    EXPECT_EQ(
        page.written(0, 0, 8, 8) + page.written(0, H - 8, 8, 9) + page.written(W - 8, H - 8, 9, 9),
        0);
  }
  {
    SCOPED_TRACE("second corner outside: what lies on the page");
    Drawing_Page page(indexed_360);
    // Only columns W - 1 and W of renderer rows 1 and 0 lie on the page, so 4 pixels are written.
    page.rows({W - 1, 1, 0}, {W + 5, -3, 0}, 7, data.data());
    EXPECT_EQ(page.written(W - 3, H - 3, 4, 4), 4);
  }
}

TEST(DrawingBitonalRows, RowsOfThePagesFormatAreWrittenRawOthersGoToTheHost) {
  const std::uint8_t rows[2] = {0xA5, 0xF0};
  Drawing_Page page(bitonal_360);
  // The page's own bitonal format, given by the renderer options, must be set-is-black for the raw
  // path below.
  const std::int32_t page_format = page.device().get_current_renderer_options().bitonal_format();
  ASSERT_EQ(page_format, ZR_BITONAL_SET_IS_BLACK);
  corra::Standard_Call_Recording recording;
  page.bitonal_rows({3, 10, 0}, {10, 9, 0}, 1, rows, page_format);
  EXPECT_TRUE(recording.calls().empty());
  // Rows are read most significant bit first, with set bits written 1: 0xA5 gives 1, 0, 1, 0, 0,
  // 1, 0, 1 at renderer y 10, and 0xF0 gives the row below.
  EXPECT_EQ(page.pixels(3, page.height() - 10, 8, 2),
            (std::vector<std::uint32_t>{1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0}));

  page.clear();
  // In the other format the row goes to the host's bitonal image routine with the same row
  // pointer, format and second corner. The page then shows the inverse of 0xA5.
  page.bitonal_rows({3, 10, 0}, {10, 10, 0}, 1, rows, ZR_BITONAL_SET_IS_COLOR);
  ASSERT_EQ(recording.calls().size(), 1U);
  EXPECT_EQ(recording.calls()[0].routine, "ZD_Standard_Draw_DCI_Bitonal_Image");
  EXPECT_EQ(recording.calls()[0].rows, rows);
  EXPECT_EQ(recording.calls()[0].format, ZR_BITONAL_SET_IS_COLOR);
  EXPECT_EQ(recording.calls()[0].points[1].x, 10);
  EXPECT_EQ(page.pixels(3, page.height() - 10, 8),
            (std::vector<std::uint32_t>{0, 1, 0, 1, 1, 0, 1, 0}));

  // A second corner left of the page: the row's pixels from column 0 on, bits moved to the front.
  page.clear();
  const std::uint8_t wide_rows[2] = {0x0A, 0x5C};  // columns -5 to 10
  // The 16 bits 0x0A5C cover columns -5 to 10. The first five bits, 00001, fall left of the page,
  // so column 0 starts with the sixth bit, and column 11 stays 0.
  page.bitonal_rows({10, 10, 0}, {-5, 10, 0}, 2, wide_rows, page_format);
  EXPECT_EQ(page.pixels(0, page.height() - 10, 12),
            (std::vector<std::uint32_t>{0, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0}));
}

TEST(DrawingRows, CancelReleasesThePageAndLaterCallsDrawNothing) {
  const std::vector<std::uint8_t> data(16, 9);
  for (const int entry : {indexed_360, rgb_360, bitonal_360}) {
    SCOPED_TRACE(entry);
    Drawing_Page page(entry);
    // A cancelled row call releases the page. Once the cancel is lifted, a dot must still not
    // bring the page back.
    page.progress().set_cancelled(true);
    if (entry == bitonal_360) {
      page.bitonal_rows({1, 1, 0}, {2, 1, 0}, 1, data.data(), ZR_BITONAL_SET_IS_BLACK);
    } else {
      page.rows({1, 1, 0}, {2, 1, 0}, 8, data.data());
    }
    EXPECT_EQ(page_image::image(page.device().page()), nullptr);
    page.progress().set_cancelled(false);
    page.dot(3, 3);
    EXPECT_EQ(page_image::image(page.device().page()), nullptr);
  }
}

TEST(DrawingRows, RowBufferThatCannotBeHadIsASevereError) {
  const std::vector<std::uint8_t> data(16, 9);
  for (const int entry : {indexed_360, rgb_360}) {
    Drawing_Page page(entry);
    // With substitution on, failing the first buffer allocation must make both row functions raise
    // severe error 102 under their own names and write nothing.
    substitute(page.device(), {.draw_to_black = 1});
    corra::testing::fail_buffer_allocation(1);
    const auto error = host_error_of([&] { page.rows({1, 1, 0}, {2, 1, 0}, 8, data.data()); });
    corra::testing::fail_buffer_allocation(0);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->severe);
    EXPECT_EQ(error->number, 102);
    EXPECT_EQ(error->function, entry == indexed_360 ? HT("raster_plotter_draw_index8_image")
                                                    : HT("raster_plotter_draw_rgb32_image"));
    EXPECT_EQ(error->detail, HT("INTERNAL ERROR - Memory allocation"));
    EXPECT_EQ(page.written(0, page.height() - 2, 4, 2), 0);
  }
}

TEST(DrawingDciImages, EightBitImagesGoByBandsOthersToTheHost) {
  struct Case {
    const char* name;
    bool float_point;
    float x, y;
    std::int32_t bits;
    bool banded;
    std::int32_t column;  // of the image's top left pixel
    std::int32_t y_top;   // renderer y of its top row
  };
  // Only 8-bit images placed at a point that fits int32 are drawn from the source by bands, and
  // float coordinates are truncated toward zero (-0.5 to 0, 30.7 to 30). An 8-bit image at NaN or
  // beyond int32 draws nothing and makes no call. Other depths go to the host whole.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"int point", false, 7, 30, 8, true, 7, 30},
      {"float -0.5 truncates to 0", true, -0.5F, 30.7F, 8, true, 0, 30},
      {"float 2.9 truncates to 2", true, 2.9F, 30, 8, true, 2, 30},
      {"float not a number", true, nan, 30, 8, false, 0, 0},
      {"float beyond int32", true, 3e9F, 30, 8, false, 0, 0},
      {"int point, 32 bits", false, 7, 30, 32, false, 0, 0},
      {"float point, 1 bit", true, 7.5F, 30, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing_Page page(indexed_360);
    // The source area runs from 100, 200 to 103, 202: four columns by three rows.
    Test_Image_Source source(100, 200, 103, 202);
    source.image_data.bits_per_pixel = c.bits;
    corra::Standard_Call_Recording recording;
    if (c.float_point) {
      const ZR_DCI_Float_Point point{c.x, c.y, 0};
      page.action<ZR_DCI_Image_Float_Action>(zr_action::dci_image_float)(
          &page.device(), &page.rendition, &point, &source.image);
    } else {
      const ZR_DCI_Point point{static_cast<std::int32_t>(c.x), static_cast<std::int32_t>(c.y), 0};
      page.action<ZR_DCI_Image_Int_Action>(zr_action::dci_image_int)(
          &page.device(), &page.rendition, &point, &source.image);
    }
    EXPECT_EQ(page.staged().probe().current_output_driver(), &page.device());
    if (!c.banded) {
      EXPECT_TRUE(source.fetches.empty());
      // Only images of other depths reach the host; an 8-bit image at a bad point makes no call at
      // all.
      const bool to_host = c.bits != 8;
      ASSERT_EQ(recording.calls().size(), to_host ? 1U : 0U);
      if (to_host) {
        EXPECT_EQ(recording.calls()[0].image, &source.image);
        if (c.float_point) {
          // The float point goes to the host as given, without truncation.
          EXPECT_EQ(recording.calls()[0].float_point.x, c.x);
        } else {
          EXPECT_EQ(recording.calls()[0].points[0].x, 7);
        }
      }
      continue;
    }
    EXPECT_TRUE(recording.calls().empty());
    ASSERT_EQ(source.fetches.size(), 1U);
    // The top row (source y 202) at the point's y, the rows below it downward.
    const std::int32_t top = page.height() - c.y_top;
    EXPECT_EQ(
        page.pixels(c.column, top, 4, 3),
        (std::vector<std::uint32_t>{107, 108, 109, 110, 104, 105, 106, 107, 101, 102, 103, 104}));
    // The rows just above and below the 4 x 3 block must stay empty, so no extra band row is
    // drawn.
    EXPECT_EQ(page.written(c.column, top - 1, 4, 1) + page.written(c.column, top + 3, 4, 1), 0);
  }
}

}  // namespace
}  // namespace lindram::test
