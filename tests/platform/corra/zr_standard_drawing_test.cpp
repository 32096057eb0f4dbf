/*
 * Checks the standard image drawing. A fake device records every call of its row actions, and the
 * tests check how images are split into rows, clipped to the window and to a contour set, and
 * converted to the page's colour system. Bitonal rows are converted between set-is-black and
 * set-is-colour formats. The standard call recording checks that each routine logs itself once.
 */
#include "platform/corra/zr_standard_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/corra/zr_bitonal_format.h"
#include "platform/corra/zr_renderer_data.h"
#include "platform/corra/zr_rendition.h"
#include "platform/corra/zr_shared_image.h"
#include "platform/corra/zr_standard_calls.h"

namespace {

// One call of a rows action: its corners and its row bytes.
struct Rows_Call {
  // The two corners passed to the action, in the order they were passed.
  ZR_DCI_Point first;
  ZR_DCI_Point second;
  std::vector<uint8_t> bytes;
  // Set only by bitonal_action. It stays 0 for the other actions.
  int32_t format = 0;
};

// One log shared by all actions. Each Fake_Device clears it on construction, so each block sees
// only its own calls.
std::vector<Rows_Call>& rows_calls() {
  static std::vector<Rows_Call> calls;
  return calls;
}

void rows_action(ZR_Renderer_Data*, const ZR_Rendition*, const ZR_DCI_Point* first,
                 const ZR_DCI_Point* second, int32_t bytes_per_row, const void* rows) {
  const auto* bytes = static_cast<const uint8_t*>(rows);
  // The corners span |dy| + 1 rows, and each row takes bytes_per_row bytes of the block.
  const int32_t height = std::abs(second->y - first->y) + 1;
  rows_calls().push_back({*first, *second, {bytes, bytes + bytes_per_row * height}, 0});
}

void bitonal_action(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                    const ZR_DCI_Point* first, const ZR_DCI_Point* second, int32_t bytes_per_row,
                    const void* rows, int32_t format) {
  rows_action(device, rendition, first, second, bytes_per_row, rows);
  rows_calls().back().format = format;
}

// A renderer of a 10 x 10 window with the rows action of one colour system.
class Fake_Device : public ZR_Renderer_Data {
 public:
  // The palette maps white to 0, red to 1, blue to 2 and black to every other entry, so the
  // nearest-entry lookup below has one answer per colour.
  explicit Fake_Device(int32_t color_system, int32_t bitonal_format = ZR_BITONAL_SET_IS_BLACK) {
    m_current_options.set_color_system(color_system);
    m_current_options.set_window_size({10, 10});
    m_current_options.set_bitonal_format(bitonal_format);
    ZR_Palette palette;
    palette.set_entry(0, 0xFFFFFFFF);
    palette.set_entry(1, 0xFFFF0000);
    palette.set_entry(2, 0xFF0000FF);
    for (int i = 3; i < ZR_Palette::size; ++i) palette.set_entry(i, 0xFF000000);
    m_requested_options.set_palette(palette);
    // The log is cleared after the actions are set, so only drawing calls are recorded.
    set_action(97, rows_action);
    set_action(101, rows_action);
    set_action(105, bitonal_action);
    rows_calls().clear();
  }
};

// Blue, green, red, alpha.
constexpr uint8_t red[4] = {0, 0, 255, 255};
constexpr uint8_t blue[4] = {255, 0, 0, 255};
constexpr uint8_t clear[4] = {0, 0, 0, 0};
constexpr uint8_t black[4] = {0, 0, 0, 255};

// Packs the given rows top to bottom into 32-bit pixels with a stride of 4 × width. Every row must
// be as long as the first. image wraps data, which points into pixels, so the members are declared
// in that order.
struct Test_Image {
  explicit Test_Image(std::vector<std::vector<const uint8_t*>> rows) {
    data.height = static_cast<int32_t>(rows.size());
    data.width = static_cast<int32_t>(rows[0].size());
    data.bits_per_pixel = 32;
    data.stride = 4 * data.width;
    for (const auto& row : rows) {
      for (const uint8_t* pixel : row) pixels.insert(pixels.end(), pixel, pixel + 4);
    }
    data.pixels = pixels.data();
  }
  std::vector<uint8_t> pixels;
  ZR_Image_Data data;
  ZR_Shared_Image image{&data};
};

// Concatenates the four bytes of each pixel, giving the bytes a rows action receives for them.
std::vector<uint8_t> bytes_of(std::initializer_list<const uint8_t*> pixels) {
  std::vector<uint8_t> bytes;
  for (const uint8_t* p : pixels) bytes.insert(bytes.end(), p, p + 4);
  return bytes;
}

TEST(ZD_Standard_Draw_DCI_Image, RowsRunDownFromThePointAndSkipTransparentPixels) {
  Fake_Device device(1);
  ZR_Rendition rendition;
  const Test_Image image({{red, clear, blue}, {blue, blue, red}});
  const ZR_DCI_Point point{2, 7, 0};
  corra::Standard_Call_Recording recording;
  // The first image row is drawn at y = 7 and the second at y = 6, so rows run toward smaller y.
  ZD_Standard_Draw_DCI_Image(&device, &rendition, &point, &image.image);

  ASSERT_EQ(rows_calls().size(), 3U);
  EXPECT_EQ(rows_calls()[0].first.x, 2);
  EXPECT_EQ(rows_calls()[0].first.y, 7);
  // The clear pixel at x = 3 splits the first row into red at x = 2 and blue at x = 4.
  EXPECT_EQ(rows_calls()[0].bytes, bytes_of({red}));
  EXPECT_EQ(rows_calls()[1].first.x, 4);
  EXPECT_EQ(rows_calls()[1].bytes, bytes_of({blue}));
  EXPECT_EQ(rows_calls()[2].first.x, 2);
  EXPECT_EQ(rows_calls()[2].first.y, 6);
  // The second row has no transparent pixel, so one call covers x = 2 to 4.
  EXPECT_EQ(rows_calls()[2].second.x, 4);
  EXPECT_EQ(rows_calls()[2].bytes, bytes_of({blue, blue, red}));
  // The routine logs itself once, however many row calls it makes.
  ASSERT_EQ(recording.calls().size(), 1U);
  EXPECT_EQ(recording.calls()[0].routine, "ZD_Standard_Draw_DCI_Image");
  EXPECT_EQ(recording.calls()[0].image, &image.image);
}

TEST(ZD_Standard_Draw_DCI_Image, ClipsToTheWindowAndToTheContourSet) {
  const Test_Image image({{red, blue, red}, {blue, red, blue}});
  {
    SCOPED_TRACE("window: the left column and the row below y = 0 are cut");
    Fake_Device device(1);
    ZR_Rendition rendition;
    const ZR_DCI_Point point{-1, 0, 0};
    ZD_Standard_Draw_DCI_Image(&device, &rendition, &point, &image.image);
    ASSERT_EQ(rows_calls().size(), 1U);
    // The row at y = 0 spans x = −1 to 1. The pixel at −1 is cut, and the row at y = −1 lies
    // outside the window.
    EXPECT_EQ(rows_calls()[0].first.x, 0);
    EXPECT_EQ(rows_calls()[0].bytes, bytes_of({blue, red}));
  }
  {
    SCOPED_TRACE("contour: only x from 3 up");
    Fake_Device device(1);
    ZR_Rendition rendition;
    ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
    const std::vector<ZR_DCI_Float_Point> right{
        {2.5F, -1, 0}, {20, -1, 0}, {20, 20, 0}, {2.5F, 20, 0}};
    clip->add_contour(right);
    rendition.set_contour_set(clip);
    const ZR_DCI_Point point{2, 5, 0};
    ZD_Standard_Draw_DCI_Image(&device, &rendition, &point, &image.image);
    ASSERT_EQ(rows_calls().size(), 2U);
    // The contour starts at x = 2.5, so the pixel at x = 2 is outside and x = 3 and 4 are inside,
    // in both rows.
    EXPECT_EQ(rows_calls()[0].first.x, 3);
    EXPECT_EQ(rows_calls()[0].bytes, bytes_of({blue, red}));
  }
  {
    SCOPED_TRACE("float points: truncated; not a number or beyond int32: nothing");
    Fake_Device device(1);
    ZR_Rendition rendition;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const ZR_DCI_Float_Point& point :
         {ZR_DCI_Float_Point{nan, 3, 0}, ZR_DCI_Float_Point{1, 3e9F, 0}}) {
      ZD_Standard_Draw_DCI_Image(&device, &rendition, &point, &image.image);
    }
    // A NaN coordinate and 3e9, which is beyond the int32 range, both draw nothing.
    EXPECT_TRUE(rows_calls().empty());
    const ZR_DCI_Float_Point point{2.9F, 3.5F, 0};
    ZD_Standard_Draw_DCI_Image(&device, &rendition, &point, &image.image);
    ASSERT_EQ(rows_calls().size(), 2U);
    // 2.9 and 3.5 truncate toward zero, to 2 and 3.
    EXPECT_EQ(rows_calls()[0].first.x, 2);
    EXPECT_EQ(rows_calls()[0].first.y, 3);
  }
}

TEST(ZD_Standard_Draw_DCI_Image, IndexedAndBitonalPagesGetTheirOwnPixels) {
  const Test_Image image({{red, blue, black, clear}});
  const ZR_DCI_Point point{0, 9, 0};
  ZR_Rendition rendition;
  {
    SCOPED_TRACE("indexed: the nearest palette entry");
    Fake_Device device(0);
    ZD_Standard_Draw_DCI_Image(&device, &rendition, &point, &image.image);
    ASSERT_EQ(rows_calls().size(), 1U);
    // One byte per pixel: red, blue and black map to entries 1, 2 and 3. The clear pixel is
    // skipped.
    EXPECT_EQ(rows_calls()[0].bytes, (std::vector<uint8_t>{1, 2, 3}));
  }
  for (const int32_t format : {ZR_BITONAL_SET_IS_BLACK, ZR_BITONAL_SET_IS_COLOR}) {
    SCOPED_TRACE(format);
    Fake_Device device(2, format);
    ZD_Standard_Draw_DCI_Image(&device, &rendition, &point, &image.image);
    ASSERT_EQ(rows_calls().size(), 1U);
    EXPECT_EQ(rows_calls()[0].format, format);
    EXPECT_EQ(
        rows_calls()[0].bytes,
        (std::vector<uint8_t>{format == ZR_BITONAL_SET_IS_BLACK ? uint8_t{0x20} : uint8_t{0xC0}}));
  }
}

TEST(ZD_Standard_Draw_DCI_Bitonal_Image, ConvertsRowsToThePagesFormat) {
  const uint8_t rows[2] = {0xA0, 0x0F};
  const ZR_DCI_Point first{1, 5, 0};
  // The corners span y = 4 to 5, so the two one-byte rows are both drawn.
  const ZR_DCI_Point second{4, 4, 0};
  ZR_Rendition rendition;
  struct Case {
    int32_t format;
    int32_t page_format;
    std::vector<uint8_t> drawn;  // empty: nothing drawn
  };
  // Matching formats pass the rows through, and differing formats invert every bit, so 0xA0
  // becomes 0x5F. An unknown source format or page format draws nothing.
  const Case cases[] = {
      {ZR_BITONAL_SET_IS_BLACK, ZR_BITONAL_SET_IS_BLACK, {0xA0, 0x0F}},
      {ZR_BITONAL_SET_IS_COLOR, ZR_BITONAL_SET_IS_BLACK, {0x5F, 0xF0}},
      {ZR_BITONAL_SET_IS_BLACK, ZR_BITONAL_SET_IS_COLOR, {0x5F, 0xF0}},
      {2, ZR_BITONAL_SET_IS_BLACK, {}},
      {ZR_BITONAL_SET_IS_BLACK, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " on " << c.page_format);
    Fake_Device device(2, c.page_format);
    corra::Standard_Call_Recording recording;
    ZD_Standard_Draw_DCI_Bitonal_Image(&device, &rendition, &first, &second, 1, rows, c.format);
    // The call is logged with its own format and rows even when nothing is drawn.
    ASSERT_EQ(recording.calls().size(), 1U);
    EXPECT_EQ(recording.calls()[0].format, c.format);
    EXPECT_EQ(recording.calls()[0].rows, rows);
    if (c.drawn.empty()) {
      EXPECT_TRUE(rows_calls().empty());
      continue;
    }
    ASSERT_EQ(rows_calls().size(), 1U);
    EXPECT_EQ(rows_calls()[0].bytes, c.drawn);
    // The action receives the page's format, not the source format.
    EXPECT_EQ(rows_calls()[0].format, c.page_format);
  }
}

}  // namespace
