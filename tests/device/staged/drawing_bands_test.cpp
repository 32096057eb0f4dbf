// 8-bit DCI images fetched band by band from the host's image source, on the page raster of a
// staged device.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/corra/zr_buffer.h"
#include "platform/release/host_text.h"
#include "tests/device/staged/drawing_page.h"
#include "tests/device/staged/host_error.h"
#include "tests/device/staged/test_image_source.h"
#include "tests/support/page_image_fault.h"

namespace page_imaging = lindram::device::page_imaging;
namespace page_image = lindram::device::page;

namespace lindram::test {
namespace {

// Places the image with its top row at renderer y, as the renderer does (action 91).
void draw(Drawing_Page& page, Test_Image_Source& source, std::int32_t x, std::int32_t y_top) {
  // The point's third coordinate is 0. The action is looked up by id and called with the device,
  // the page's rendition, the point and the source's image.
  const ZR_DCI_Point point{x, y_top, 0};
  page.action<ZR_DCI_Image_Int_Action>(zr_action::dci_image_int)(&page.device(), &page.rendition,
                                                                 &point, &source.image);
}

// The inclusive range of source rows that one fetch asked for.
struct Band {
  std::int32_t y_min, y_max;
};

// Bands in fetch order, taken from each recorded request.
std::vector<Band> bands_of(const Test_Image_Source& source) {
  std::vector<Band> bands;
  for (const auto& fetch : source.fetches) {
    bands.push_back({fetch.request.band_y_min, fetch.request.band_y_max});
  }
  return bands;
}

// Lets EXPECT_EQ compare band vectors; the operator<< below prints each band as min..max when a
// check fails.
bool operator==(const Band& a, const Band& b) { return a.y_min == b.y_min && a.y_max == b.y_max; }

std::ostream& operator<<(std::ostream& out, const Band& band) {
  return out << band.y_min << ".." << band.y_max;
}

TEST(DrawingBands, BandsHoldAtMostHalfAMebibyteAndAtLeastOneRow) {
  struct Case {
    const char* name;
    int entry;
    std::int32_t width, rows;
    std::vector<Band> bands;  // from y minimum 0
  };
  // A half mebibyte is 524288 bytes. An 8-bit row 1000 wide is 1000 bytes, so a band takes 524
  // rows (524000 bytes) and the remaining 476 form a second band. A 32-bit row 23682 wide is 94728
  // bytes, so 5 rows (473640) fit and 6 (568368) would not, giving 5, 5 and 2. At 200000 wide one
  // row alone is 800000 bytes, yet each band still takes one row. Bands run from the top source
  // rows down, and an empty image is never fetched.
  const Case cases[] = {
      {"indexed 1000 x 1000: 524 and 476 rows", indexed_360, 1000, 1000, {{476, 999}, {0, 475}}},
      {"32 bits, 23,682 wide: 5 rows a band", rgb_360, 23682, 12, {{7, 11}, {2, 6}, {0, 1}}},
      {"32 bits, 200,000 wide: 1 row a band", rgb_360, 200000, 3, {{2, 2}, {1, 1}, {0, 0}}},
      {"no columns", rgb_360, 0, 3, {}},
      {"no rows", indexed_360, 10, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing_Page page(c.entry);
    Test_Image_Source source(0, 0, c.width - 1, c.rows - 1);
    // The image's top row goes at renderer y equal to the page height, the top of the page.
    draw(page, source, 0, page.height());
    EXPECT_EQ(bands_of(source), c.bands);
    for (std::size_t n = 0; n < source.fetches.size(); ++n) {
      // Band numbers count from 1 in fetch order. Every request gives the total band count and the
      // full width of the image.
      EXPECT_EQ(source.fetches[n].request.band_number, static_cast<std::int16_t>(n + 1));
      EXPECT_EQ(source.fetches[n].request.band_count, static_cast<std::int16_t>(c.bands.size()));
      EXPECT_EQ(source.fetches[n].request.band_x_max, c.width - 1);
    }
    // Each fetched band is given back once.
    EXPECT_EQ(source.released.size(), c.bands.size());
  }
}

// The band image is made again for a shorter last band only: a failure from then on fails the
// page there.
TEST(DrawingBands, ScratchImageIsMadeAgainForTheShorterLastBand) {
  struct Case {
    int entry;
    std::int32_t width, rows;
    std::size_t fetched;
  };
  // For the indexed page of 524 and 476 rows, the fault set during the first fetch fails the
  // remake before band 2, so only one fetch happens. For RGB, bands of 5, 5 and 2 rows, band 2
  // reuses the band image and is fetched. The remake for the 2-row band then fails.
  for (const Case& c : {Case{indexed_360, 1000, 1000, 1}, Case{rgb_360, 23682, 12, 2}}) {
    SCOPED_TRACE(c.entry);
    Drawing_Page page(c.entry);
    Test_Image_Source source(0, 0, c.width - 1, c.rows - 1);
    source.on_fetch = [](int) { page_imaging::setFault(page_imaging::Fault::invalid_image); };
    const auto error = host_error_of([&] { draw(page, source, 0, page.height()); });
    // Cleared by hand, since the fault was set from inside the fetch hook rather than through a
    // scoped guard.
    page_imaging::setFault(page_imaging::Fault::none);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 100);
    EXPECT_EQ(source.fetches.size(), c.fetched);
  }
}

TEST(DrawingBands, RowsRunDownFromTheTopRowBandAfterBand) {
  Drawing_Page page(indexed_360);
  const std::int32_t H = page.height();
  // The image spans source columns 10 to 1009 and rows 100 to 1099, a thousand each, placed with
  // its top at renderer y 1500 and its left edge at x 3.
  ASSERT_GT(H, 1500) << "the page holds the image";
  Test_Image_Source source(10, 100, 1009, 1099);
  draw(page, source, 3, 1500);
  // Every row's expected value uses the first band's request, whichever band actually carried that
  // row.
  const auto expected = [&](std::int64_t x, std::int64_t y) {
    return source.pixel(x, y, source.fetches[0].request);
  };
  // Page row H - 1500 holds source y 1099, the rows below it the lower ones.
  for (const std::int32_t j : {0, 1, 523, 524, 999}) {
    SCOPED_TRACE(j);
    EXPECT_EQ(page.pixels(3, H - 1500 + j, 2),
              (std::vector<std::uint32_t>{expected(10, 1099 - j), expected(11, 1099 - j)}));
  }
  // The row just above the image, the row just below it, and the three columns left of x 3 must
  // all stay unwritten.
  EXPECT_EQ(page.written(0, H - 1501, 1020, 1) + page.written(0, H - 1500 + 1000, 1020, 1), 0);
  EXPECT_EQ(page.written(0, H - 1500, 3, 1000), 0);
}

struct Request_Case {
  const char* name;
  int entry;
  std::int32_t background;  // red in the low byte
  bool clip;
  std::int32_t kind;
  std::int16_t bits;
  std::array<std::uint8_t, 4> background_field, transparent_field, foreground_field;
  int stamps;
  std::vector<std::uint8_t> palette_start;
};

TEST(DrawingBands, RequestOfEveryKind) {
  const std::vector<std::uint8_t> none(12, 0);
  // Foreground values 0x1A1, 0x2B2 and 0x3C3 are wider than a byte, so only their low bytes A1, B2
  // and C3 reach the fields. For RGB and one-bit the background field holds the bytes of 0x123456
  // from the low one up. The indexed foreground starts with palette index 7, set on the rendition
  // below. The two-level kind swaps the first bytes of background and foreground between a
  // coloured and a black background.
  const Request_Case cases[] = {
      {"indexed",
       indexed_360,
       0x123456,
       false,
       1,
       8,
       {0, 0, 0x12, 0},
       {254, 0, 0x57, 0},
       {7, 0, 0xC3, 0},
       2,
       {}},
      {"RGB",
       rgb_360,
       0x123456,
       false,
       3,
       32,
       {0x56, 0x34, 0x12, 0},
       {0x2A, 0x4E, 0x57, 0},
       {0xA1, 0xB2, 0xC3, 0},
       1,
       none},
      {"one-bit: clip on a coloured background",
       bitonal_360,
       0x123456,
       true,
       0,
       1,
       {0x56, 0x34, 0x12, 0},
       {0, 0, 0x57, 0},
       {1, 0, 0xC3, 0},
       1,
       {255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"two-level on a coloured background",
       bitonal_360,
       0x123456,
       false,
       1,
       2,
       {2, 0, 0x12, 0},
       {0, 0, 0x57, 0},
       {1, 0, 0xC3, 0},
       2,
       {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255}},
      {"two-level on black, clip or not",
       bitonal_360,
       0,
       true,
       1,
       2,
       {1, 0, 0, 0},
       {0, 0, 0x57, 0},
       {2, 0, 0xC3, 0},
       2,
       {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255}},
  };
  for (const Request_Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing_Page page(c.entry, c.background);
    page.rendition.set_palette_index(7);
    if (c.clip) {
      ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
      const std::vector<ZR_DCI_Float_Point> all{{-1, -1, 0}, {1e5F, -1, 0}, {1e5F, 1e5F, 0}};
      clip->add_contour(all);
      page.rendition.set_contour_set(clip);
    }
    Test_Image_Source source(-5, 40, 14, 49);
    // -77 is passed through unchanged.
    source.source.request_value = -77;
    // Only the low 16 bits, 0x2345, reach the request.
    source.source.request_short = 0x12345;
    for (int k = 0; k < 9; ++k) source.source.map[k] = 0.5 * k;
    source.source.foreground_red = 0x1A1;
    source.source.foreground_green = 0x2B2;
    source.source.foreground_blue = 0x3C3;
    // The request's stamp comes from this counter, which the draw advances and leaves at the stamp
    // it last used.
    page.device().m_page_number = -1;
    draw(page, source, 0, 60);

    ASSERT_EQ(source.fetches.size(), 1U);
    const auto& fetch = source.fetches[0];
    const Image_Band_Request& r = fetch.request;
    EXPECT_EQ(fetch.fetching, 1);
    // fetching is 1 while the band is out and back to 0 by the time it is given back.
    EXPECT_EQ(source.fetching_at_release, (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(
        (std::array<std::int32_t, 8>{r.band_x_min, r.band_y_min, r.band_x_max, r.band_y_max,
                                     r.band_x_min2, r.band_y_min2, r.band_x_max2, r.band_y_max2}),
        (std::array<std::int32_t, 8>{-5, 40, 14, 49, -5, 40, 14, 49}));
    EXPECT_EQ(r.request_value, -77);
    EXPECT_EQ(r.pixel_kind, c.kind);
    EXPECT_EQ(r.reserved_40, 0);
    EXPECT_EQ(r.request_short, 0x2345);
    EXPECT_EQ(r.bits_per_pixel, c.bits);
    EXPECT_EQ(std::to_array(r.background), c.background_field);
    EXPECT_EQ(std::to_array(r.transparent), c.transparent_field);
    EXPECT_EQ(std::to_array(r.foreground), c.foreground_field);
    // -1 skips 0: 1, and 2 for the kinds stamped twice.
    EXPECT_EQ(r.stamp, c.stamps);
    EXPECT_EQ(page.device().m_page_number, c.stamps);
    EXPECT_EQ(r.reserved_68, 0);
    EXPECT_EQ(r.scale, 1.0);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(r.map[k], 0.5 * k);
    EXPECT_EQ(r.reserved_152 + r.reserved_156 + r.reserved_160 + r.reserved_164, 0);
    EXPECT_EQ(r.band_reserved[0] + r.band_reserved[1] + r.band_reserved[2], 0);
    // 768 bytes are 256 entries of three bytes each.
    ASSERT_EQ(fetch.palette.size(), 768U);
    if (c.palette_start.empty()) {
      for (int k = 0; k < 256; ++k) {
        const std::uint32_t argb = page.device().m_palette.get_entry(k);
        // Only the first and third byte of each entry are checked, against bits 16-23 and 0-7 of
        // the device palette entry.
        EXPECT_EQ(fetch.palette[3 * static_cast<std::size_t>(k)], (argb >> 16) & 0xFF);
        EXPECT_EQ(fetch.palette[3 * static_cast<std::size_t>(k) + 2], argb & 0xFF);
      }
    } else {
      EXPECT_EQ(std::vector<std::uint8_t>(fetch.palette.begin(), fetch.palette.begin() + 12),
                c.palette_start);
      // Past the first four entries the palette is all zero.
      EXPECT_EQ(std::count(fetch.palette.begin() + 12, fetch.palette.end(), 0), 768 - 12);
    }
    EXPECT_EQ(fetch.clip_polygon.empty(), !c.clip);
    // The bytes between the fields were zeroed with the rest, not left as the stack had them.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
    // The scanned ranges start past the two bytes of reserved_68 and the one byte of reserved_152.
    for (std::size_t i = offsetof(Image_Band_Request, reserved_68) + 2;
         i < offsetof(Image_Band_Request, scale); ++i) {
      EXPECT_EQ(bytes[i], 0) << i;
    }
    for (std::size_t i = offsetof(Image_Band_Request, reserved_152) + 1;
         i < offsetof(Image_Band_Request, reserved_156); ++i) {
      EXPECT_EQ(bytes[i], 0) << i;
    }
  }
}

TEST(DrawingBands, StampSkipsZeroAndWraps) {
  struct Case {
    int entry;
    std::int32_t before, stamp;
  };
  // INT32_MAX wraps to INT32_MIN on one RGB stamp. The indexed kind stamps twice: -2 steps to -1,
  // then past 0 to 1, and 5 ends at 7.
  const Case cases[] = {
      {rgb_360, 2147483647, -2147483647 - 1},
      {indexed_360, -2, 1},
      {indexed_360, 5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Drawing_Page page(c.entry);
    page.device().m_page_number = c.before;
    Test_Image_Source source(0, 0, 3, 3);
    draw(page, source, 0, 60);
    ASSERT_EQ(source.fetches.size(), 1U);
    EXPECT_EQ(source.fetches[0].request.stamp, c.stamp);
    EXPECT_EQ(page.device().m_page_number, c.stamp);
  }
}

TEST(DrawingBands, ClipPolygonIsTheContourSetsRingRounded) {
  Drawing_Page page(rgb_360);
  ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
  const std::vector<ZR_DCI_Float_Point> outer{{-2.5F, 0.49F, 0}, {100.5F, 0, 0}, {100, 80.2F, 0}};
  const std::vector<ZR_DCI_Float_Point> inner{{10, 10, 0}, {20, 10, 0}, {20, 20.5F, 0}};
  clip->add_contour(outer);
  clip->add_contour(inner);
  page.rendition.set_contour_set(clip);
  Test_Image_Source source(0, 0, 3, 3);
  draw(page, source, 0, 60);
  ASSERT_EQ(source.fetches.size(), 1U);
  const Image_Band_Request& r = source.fetches[0].request;
  // Each ring is closed by repeating its first point, and one more point returns to the first
  // ring's start, so (3 + 1) + (3 + 1) + 1 = 9.
  EXPECT_EQ(r.clip_point_count, 9);
  EXPECT_EQ(r.clip_contour_count, 2);
  // Halves round up and the rest to nearest: -2.5 gives -2, 0.49 gives 0, 100.5 gives 101, 80.2
  // gives 80 and 20.5 gives 21.
  EXPECT_EQ(source.fetches[0].clip_polygon,
            (std::vector<std::int32_t>{-2, 0, 101, 0, 100, 80, -2, 0, 10, 10, 20, 10, 20, 21, 10,
                                       10, -2, 0}));
}

TEST(DrawingBands, TransparentPixelsByKind) {
  struct Case {
    const char* name;
    int entry;
    std::int32_t background;
    bool clip;
    std::uint8_t marked;
    std::vector<std::uint32_t> source_row;  // in the kind the request asks for
    std::vector<std::uint32_t> page_row;    // over a row of 9s (indexed), 0x01020304 (RGB), 1s
  };
  // The 0x01040302 values written below read back from the page as 0x01020304, their low and third
  // bytes exchanged.
  const std::uint32_t under32 = 0x01020304;
  // In the RGB rows, 0x00112233 has fourth byte 0, and 0x80574E2A carries the colour of the
  // request's transparent field. Black 0x01000000 and white 0x02FFFFFF come out swapped, with
  // their fourth bytes kept.
  const Case cases[] = {
      {"indexed: 254 written", indexed_360, 0xFFFFFF, false, 0, {3, 254, 4}, {3, 254, 4}},
      {"indexed: 254 skipped under a clip", indexed_360, 0xFFFFFF, true, 0, {3, 254, 4}, {3, 9, 4}},
      {"indexed: 254 skipped when the source marks it",
       indexed_360,
       0xFFFFFF,
       false,
       1,
       {3, 254, 4},
       {3, 9, 4}},
      {"RGB with the band image: every pixel, black and white exchanged",
       rgb_360,
       0xFFFFFF,
       false,
       0,
       {0x00112233, 0x80574E2A, 0x01000000, 0x02FFFFFF},
       {0x00112233, 0x80574E2A, 0x01FFFFFF, 0x02000000}},
      {"RGB under a clip: fourth byte 0 and the key colour skipped",
       rgb_360,
       0xFFFFFF,
       true,
       0,
       {0x00112233, 0x80574E2A, 0x01000000, 0x02FFFFFF},
       {under32, under32, 0x01FFFFFF, 0x02000000}},
      {"RGB marked by the source: the same",
       rgb_360,
       0xFFFFFF,
       false,
       1,
       {0x00112233, 0x80574E2A, 0x01000000},
       {under32, under32, 0x01FFFFFF}},
      {"two-level codes 0 to 4",
       bitonal_360,
       0xFFFFFF,
       false,
       0,
       {0, 1, 2, 3, 4, 1},
       {1, 1, 0, 0, 1, 1}},
      {"two-level on black", bitonal_360, 0, false, 0, {2, 1, 0}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing_Page page(c.entry, c.background);
    const auto width = static_cast<std::int32_t>(c.source_row.size());
    // page.pixels counts rows from the top, so renderer y 30 is page row height - 30.
    const std::int32_t row = page.height() - 30;
    // What lies on the page before.
    if (page.device().m_color_system == 2) {
      const std::vector<std::uint8_t> ones(4, 0xFF);
      page.bitonal_rows({5, 30, 0}, {5 + width - 1, 30, 0}, 4, ones.data(),
                        page.device().get_current_renderer_options().bitonal_format());
    } else if (page.device().m_color_system == 0) {
      const std::vector<std::uint8_t> nines(static_cast<std::size_t>(width), 9);
      page.rows({5, 30, 0}, {5 + width - 1, 30, 0}, width, nines.data());
    } else {
      const std::vector<std::uint32_t> under(static_cast<std::size_t>(width), 0x01040302);
      page.rows({5, 30, 0}, {5 + width - 1, 30, 0}, 4 * width, under.data());
    }
    if (c.clip) {
      ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
      const std::vector<ZR_DCI_Float_Point> all{{-1, -1, 0}, {1e5F, -1, 0}, {1e5F, 1e5F, 0}};
      clip->add_contour(all);
      page.rendition.set_contour_set(clip);
    }
    Test_Image_Source source(0, 0, width - 1, 0);
    source.source.transparent_marked = c.marked;
    // Source pixels come straight from the case's row, whatever the band request.
    source.pixel = [&](std::int64_t x, std::int64_t, const Image_Band_Request&) {
      return c.source_row[static_cast<std::size_t>(x)];
    };
    draw(page, source, 5, 30);
    EXPECT_EQ(page.pixels(5, row, width), c.page_row);
  }
}

// A band the source does not give, or gives unusable, fails the page: the image cannot be drawn
// whole. A band that exists is still given back. A cancel ends the image quietly: the plot is
// cancelled.
TEST(DrawingBands, FailedBandsFailThePage) {
  struct Case {
    const char* name;
    int null_band, status_band, no_rows_band, cancel_at;
    std::size_t fetched, released;
    bool first_band_drawn;
    const host_char* detail;  // null: no error
  };
  // The image is 1000 x 1000 indexed, so there are two bands. The first takes page rows 0..523 and
  // the second 524..999, which no case lets land on the page. A 0 in a band column means no band
  // misbehaves that way.
  const Case cases[] = {
      {"null first band", 1, 0, 0, 0, 1, 0, false, HT("image band 1 of 2: no band")},
      {"status word at band 2", 0, 2, 0, 0, 2, 2, true, HT("image band 2 of 2: status 0, 1")},
      {"no rows at band 2", 0, 0, 2, 0, 2, 2, true, HT("image band 2 of 2: no rows")},
      {"cancel before band 2", 0, 0, 0, 1, 1, 1, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing_Page page(indexed_360);
    Test_Image_Source source(0, 0, 999, 999);
    source.null_band = c.null_band;
    source.status_band = c.status_band;
    source.no_rows_band = c.no_rows_band;
    source.on_fetch = [&](int n) {
      // Cancelling in fetch 1 ends the image before band 2 is asked for, with no error raised.
      if (n == c.cancel_at) page.progress().set_cancelled(true);
    };
    const auto error = host_error_of([&] { draw(page, source, 0, page.height()); });
    if (c.detail == nullptr) {
      EXPECT_FALSE(error);
    } else {
      ASSERT_TRUE(error);
      EXPECT_FALSE(error->severe);
      EXPECT_EQ(error->number, 101);
      EXPECT_EQ(error->function, HT("raster_plotter_draw_dci_ism_image"));
      EXPECT_EQ(error->detail, c.detail);
    }
    EXPECT_EQ(source.fetches.size(), c.fetched);
    EXPECT_EQ(source.released.size(), c.released);
    EXPECT_EQ(page.written(0, 0, 1000, 1) > 0, c.first_band_drawn);
    EXPECT_EQ(page.written(0, 524, 1000, 476), 0);
    // The page image itself survives the failed draw.
    EXPECT_NE(page_image::image(page.device().page()), nullptr);
  }
}

// A band image that the imaging library cannot make fails the page with the memory error before
// any band is fetched, the library's own words for what failed in the detail.
TEST(DrawingBands, ScratchImageThatCannotBeMadeFailsThePage) {
  const struct {
    page_imaging::Fault fault;
    const host_char* detail;
  } cases[] = {
      {page_imaging::Fault::no_image, HT("Image Engine main image creation failure")},
      {page_imaging::Fault::invalid_image, HT("Image Engine: Image is invalid")},
      {page_imaging::Fault::no_context, HT("Image Engine make write context failure")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    Drawing_Page page(indexed_360);
    Test_Image_Source source(0, 0, 9, 9);
    std::optional<Host_Error> error;
    {
      const page_imaging::ScopedFault failing(c.fault);
      error = host_error_of([&] { draw(page, source, 0, 50); });
    }
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->severe);
    EXPECT_EQ(error->number, 100);
    EXPECT_EQ(error->detail, c.detail);
    EXPECT_TRUE(source.fetches.empty());
  }
}

TEST(DrawingBands, WideStrideReadsOnlyTheRowsPixels) {
  Drawing_Page page(rgb_360);
  Test_Image_Source source(0, 0, 99, 9);
  // Each source row carries 64 bytes beyond its pixels. The page must show x in bits 8-15 and y 9,
  // the image's top row, in the low byte, with nothing taken from the padding.
  source.extra_stride = 64;
  source.pixel = [](std::int64_t x, std::int64_t y, const Image_Band_Request&) {
    return static_cast<std::uint32_t>(0x01000000 | (x << 8) | y);
  };
  draw(page, source, 0, 50);
  const std::vector<std::uint32_t> row = page.pixels(0, page.height() - 50, 100);
  for (std::uint32_t x = 0; x < 100; ++x) EXPECT_EQ(row[x], 0x01000000 | (x << 8) | 9) << x;
}

TEST(DrawingBands, Errors) {
  {
    SCOPED_TRACE("unknown colour system");
    Drawing_Page page(indexed_360);
    // 3 lies outside the colour systems 0, 1 and 2 used elsewhere; the error is severe and comes
    // before any fetch.
    page.device().m_color_system = 3;
    Test_Image_Source source(0, 0, 9, 9);
    const auto error = host_error_of([&] { draw(page, source, 0, 50); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->severe);
    EXPECT_EQ(error->number, 102);
    EXPECT_EQ(error->function, HT("raster_plotter_draw_dci_ism_image"));
    EXPECT_EQ(error->detail, HT("Invalid color system or palette depth"));
    EXPECT_TRUE(source.fetches.empty());
  }
  {
    SCOPED_TRACE("clip polygon that cannot be had");
    Drawing_Page page(indexed_360);
    ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
    const std::vector<ZR_DCI_Float_Point> all{{-1, -1, 0}, {1e5F, -1, 0}, {1e5F, 1e5F, 0}};
    clip->add_contour(all);
    page.rendition.set_contour_set(clip);
    Test_Image_Source source(0, 0, 9, 9);
    // The first buffer allocation is made to fail. Under the clip this gives memory error 100
    // before any band is fetched.
    corra::testing::fail_buffer_allocation(1);
    const auto error = host_error_of([&] { draw(page, source, 0, 50); });
    corra::testing::fail_buffer_allocation(0);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->severe);
    EXPECT_EQ(error->number, 100);
    EXPECT_EQ(error->function, HT("raster_plotter_draw_dci_ism_image"));
    EXPECT_EQ(error->detail, HT("INTERNAL ERROR - Memory allocation"));
    EXPECT_EQ(error->revision, HT("$Workfile: rasterdraw $ $Revision: 33 $"));
    EXPECT_TRUE(source.fetches.empty());
  }
}

}  // namespace
}  // namespace lindram::test
