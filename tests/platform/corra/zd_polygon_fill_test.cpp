/*
 * Drives the corra fill routines through a Fake_Device whose rows actions record each call, with a
 * copy of its bytes, into one shared list, and reads the result back as a set of covered pixels.
 * Each Fake_Device clears that list when it is built, and tests that draw twice on one device
 * clear it again between draws. The cases check, in turn: how each colour system encodes the
 * colour in the rows, that rows carry no colour left from an earlier fill, clipping to the window
 * and to contour sets, the clip's row runs against point_inside, the size limit on one call, and
 * what happens with no rows action or with a call recording.
 */
#include "platform/corra/zd_polygon_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/corra/zr_bitonal_format.h"
#include "platform/corra/zr_contour_set_data.h"
#include "platform/corra/zr_renderer_data.h"
#include "platform/corra/zr_rendition.h"
#include "platform/corra/zr_standard_calls.h"

namespace {

// One call to a rows action: which action it was, its two corner points, the row stride in bytes,
// and a copy of all its rows.
struct Rows_Call {
  int action;
  ZR_DCI_Point first;
  ZR_DCI_Point second;
  int32_t bytes_per_row;
  std::vector<uint8_t> bytes;
  // Stays 0 for actions 97 and 101; only bitonal_action sets it.
  int32_t format = 0;
};

// A function-local static, because the actions are plain function pointers with no place to hold a
// recorder; every Fake_Device and every action shares it.
std::vector<Rows_Call>& calls() {
  static std::vector<Rows_Call> recorded;
  return recorded;
}

// The action number is a template argument, so each instantiation is a distinct function pointer
// that knows its own number.
template <int action>
void rows_action(ZR_Renderer_Data*, const ZR_Rendition*, const ZR_DCI_Point* first,
                 const ZR_DCI_Point* second, int32_t bytes_per_row, const void* rows) {
  const auto* bytes = static_cast<const uint8_t*>(rows);
  // The two y values may come in either order; first.y 5 and second.y 2 give 4 rows, and
  // bytes_per_row times 4 bytes are copied.
  const int32_t height = std::abs(second->y - first->y) + 1;
  calls().push_back({action,
                     *first,
                     *second,
                     bytes_per_row,
                     {bytes, bytes + static_cast<ptrdiff_t>(bytes_per_row) * height}});
}

// The bitonal action takes an extra format argument: it records the call as action 105 through the
// common path, then sets the format on the entry just pushed.
void bitonal_action(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                    const ZR_DCI_Point* first, const ZR_DCI_Point* second, int32_t bytes_per_row,
                    const void* rows, int32_t format) {
  rows_action<105>(device, rendition, first, second, bytes_per_row, rows);
  calls().back().format = format;
}

class Fake_Device : public ZR_Renderer_Data {
 public:
  // The window defaults to 10 by 10; the three recorders are registered, and the shared list is
  // cleared so calls made on earlier devices do not count.
  Fake_Device(int32_t color_system, int32_t bitonal_format, ZR_Int_XY window = {10, 10}) {
    m_current_options.set_color_system(color_system);
    m_current_options.set_window_size(window);
    m_current_options.set_bitonal_format(bitonal_format);
    set_action(97, rows_action<97>);
    set_action(101, rows_action<101>);
    set_action(105, bitonal_action);
    calls().clear();
  }
};

// Both the colour and the palette index are set, so one rendition serves every colour system; the
// indexed case expects the index byte, not the colour.
ZR_Rendition rendition_of(uint32_t colour, uint8_t index) {
  ZR_Rendition rendition;
  rendition.set_color(colour);
  rendition.set_palette_index(index);
  return rendition;
}

// The pixels the calls cover.
std::set<std::pair<int32_t, int32_t>> pixels() {
  // Rows run from the smaller y to the larger, since a call may name them in either order; x runs
  // from first.x to second.x.
  std::set<std::pair<int32_t, int32_t>> covered;
  for (const Rows_Call& call : calls()) {
    for (int32_t y = std::min(call.first.y, call.second.y);
         y <= std::max(call.first.y, call.second.y); ++y) {
      for (int32_t x = call.first.x; x <= call.second.x; ++x) covered.insert({x, y});
    }
  }
  return covered;
}

// The rectangle x 1 to 3, y 1 to 2 as a strip of two triangles.
const ZR_DCI_Point rectangle[] = {{1, 1, 0}, {4, 1, 0}, {1, 3, 0}, {4, 3, 0}};

TEST(PolygonFill, HandsRunsToTheRowsActionOfTheColourSystem) {
  struct Case {
    const char* name;
    int32_t system;
    int32_t format;
    uint32_t colour;
    int action;
    int32_t unit;  // bytes a pixel
    std::vector<uint8_t> pixel;
  };
  // RGB rows hold the colour low byte first, so 0xFF112233 becomes 33 22 11 FF. Bitonal rows are
  // all 0xFF when the colour counts as set for the page, and 0x00 otherwise.
  const std::vector<Case> cases{
      {"indexed", 0, 0, 0x123456, 101, 1, {7}},
      {"RGB, blue first", 1, 0, 0xFF112233, 97, 4, {0x33, 0x22, 0x11, 0xFF}},
      {"black on a white page", 2, ZR_BITONAL_SET_IS_BLACK, 0xFF000000, 105, 1, {0xFF}},
      {"colour on a white page", 2, ZR_BITONAL_SET_IS_BLACK, 0x000001, 105, 1, {0x00}},
      {"black on a black page", 2, ZR_BITONAL_SET_IS_COLOR, 0, 105, 1, {0x00}},
      {"colour on a black page", 2, ZR_BITONAL_SET_IS_COLOR, 0xFFFFFF, 105, 1, {0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fake_Device device(c.system, c.format);
    const ZR_Rendition rendition = rendition_of(c.colour, 7);
    ZD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 4, rectangle);
    EXPECT_EQ(pixels(), (std::set<std::pair<int32_t, int32_t>>{
                            {1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
    for (const Rows_Call& call : calls()) {
      EXPECT_EQ(call.action, c.action);
      const int32_t width = call.second.x - call.first.x + 1;
      // Bitonal rows pack 8 pixels into each byte, rounded up, so a width of 3 gives 1 byte; RGB
      // rows of width 3 take 12 bytes.
      EXPECT_EQ(call.bytes_per_row, c.action == 105 ? (width + 7) / 8 : width * c.unit);
      // Every pixel of every row holds the colour; bitonal rows are whole bytes of it.
      for (size_t at = 0; at < call.bytes.size(); ++at) {
        // at modulo the pattern's size walks the expected pixel's bytes cyclically, so byte 5 of
        // an RGB row is compared with pixel[1].
        EXPECT_EQ(call.bytes[at], c.pixel[at % c.pixel.size()]);
      }
      if (c.action == 105) {
        EXPECT_EQ(call.format, c.format);
      }
    }
  }
}

// The row data is kept filled from fill to fill: each fill's rows still hold only its own
// colour, whether the colour changes, comes back, or needs more rows than were filled before.
TEST(PolygonFill, EveryFillHandsOverRowsOfItsOwnColour) {
  // The 40 by 40 window holds the 30 by 30 square whole.
  Fake_Device device(1, 0, {40, 40});
  const ZR_DCI_Point small[] = {{1, 1, 0}, {3, 1, 0}, {1, 3, 0}, {3, 3, 0}};
  const ZR_DCI_Point large[] = {{0, 0, 0}, {30, 0, 0}, {0, 30, 0}, {30, 30, 0}};
  // The order switches the colour, brings it back on a small fill after a large one, and reuses a
  // colour on a larger area, so any rows left holding the previous fill's colour would show.
  const struct {
    const ZR_DCI_Point* points;
    uint32_t colour;
  } fills[] = {{small, 0x010203},
               {large, 0x0A0B0C},
               {small, 0x010203},
               {large, 0x010203},
               {small, 0x0A0B0C}};
  for (const auto& fill : fills) {
    calls().clear();
    const ZR_Rendition rendition = rendition_of(fill.colour, 0);
    ZD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 4, fill.points);
    ASSERT_FALSE(calls().empty());
    for (const Rows_Call& call : calls()) {
      // Only whole 4-byte pixels are read, low byte first as in the RGB case; 0x010203 has a zero
      // top byte, so all 32 bits are compared.
      for (size_t at = 0; at + 4 <= call.bytes.size(); at += 4) {
        const uint32_t pixel = call.bytes[at] | uint32_t{call.bytes[at + 1]} << 8 |
                               uint32_t{call.bytes[at + 2]} << 16 |
                               uint32_t{call.bytes[at + 3]} << 24;
        // ASSERT stops at the first wrong byte instead of reporting every byte that follows it.
        ASSERT_EQ(pixel, fill.colour) << "byte " << at;
      }
    }
  }
}

TEST(PolygonFill, StaysInsideTheWindowAndTheClip) {
  Fake_Device device(0, 0);
  ZR_Rendition rendition = rendition_of(0, 1);
  // The triangle runs past the window on all sides; its long edge lies on x + y = 20, which meets
  // the window only at (10, 10).
  const ZR_DCI_Point big[] = {{-20, -20, 0}, {40, -20, 0}, {-20, 40, 0}};
  ZD_Fill_2DI_Polygon(&device, &rendition, 3, big, 1, 1, false, false);
  const auto in_window = pixels();
  // The window's points 0 to 10 each way, less (10, 10) on the triangle's right edge.
  EXPECT_EQ(in_window.size(), 120u);
  EXPECT_TRUE(in_window.contains({0, 0}) && in_window.contains({10, 0}));
  EXPECT_FALSE(in_window.contains({10, 10}));

  // Under a clip, only the pixels inside the contour set: x 2 to 4, y 2 to 4 of the square 2 to 5.
  calls().clear();
  // The square's corners sit between pixel centres, so only the centres 2, 3 and 4 on each axis
  // fall inside it.
  ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
  const ZR_DCI_Float_Point square[] = {
      {1.5F, 1.5F, 0}, {4.5F, 1.5F, 0}, {4.5F, 4.5F, 0}, {1.5F, 4.5F, 0}};
  clip->add_contour(square);
  rendition.set_contour_set(clip);
  const ZR_DCI_Point cover[] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  ZD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 4, cover);
  const auto clipped = pixels();
  EXPECT_EQ(clipped.size(), 9u);
  EXPECT_TRUE(clipped.contains({2, 2}) && clipped.contains({4, 4}));
  EXPECT_FALSE(clipped.contains({1, 1}) || clipped.contains({5, 5}));
}

// The clip's runs along rows against its own test at every pixel: random strips of triangles
// under random sets of contours (crossing, nested, sharing corners with the pixel lattice, past
// the window), each pixel of the fill without the clip kept exactly when point_inside holds.
TEST(PolygonFill, ClippedFillsKeepExactlyThePixelsTheClipAccepts) {
  // A fixed seed makes every trial repeat exactly; points range past the 120 by 100 window in
  // every direction.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coordinate(-20.0F, 140.0F);
  std::uniform_int_distribution<int32_t> corner(-30, 150);
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(trial);
    Fake_Device device(0, 0, {120, 100});
    ZR_Rendition rendition = rendition_of(0, 1);
    // Strips of 3 to 7 points, the length varying with the trial.
    std::vector<ZR_DCI_Point> strip(3 + static_cast<size_t>(trial % 5));
    for (ZR_DCI_Point& p : strip) p = {corner(random), corner(random), 0};
    ZD_Standard_Draw_DCI_Polytriangle(&device, &rendition, static_cast<int32_t>(strip.size()),
                                      strip.data());
    const auto unclipped = pixels();

    ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
    // Each trial has 1 to 7 contours, each of 3 to 7 points.
    for (int c = 0; c < 1 + trial % 7; ++c) {
      std::vector<ZR_DCI_Float_Point> contour(3 + static_cast<size_t>((trial + c) % 5));
      for (ZR_DCI_Float_Point& p : contour) {
        p = {coordinate(random), coordinate(random), 0.0F};
        // Some corners on whole pixels, where the rule for points on an edge decides.
        if ((trial + c) % 3 == 0) p = {std::round(p.x), std::round(p.y), 0.0F};
      }
      clip->add_contour(contour);
    }
    rendition.set_contour_set(clip);
    calls().clear();
    ZD_Standard_Draw_DCI_Polytriangle(&device, &rendition, static_cast<int32_t>(strip.size()),
                                      strip.data());
    std::set<std::pair<int32_t, int32_t>> expected;
    // The expected set is the unclipped fill filtered by point_inside at each whole-pixel
    // coordinate, so the clipped fill must match it pixel for pixel.
    for (const auto& [x, y] : unclipped) {
      if (clip->point_inside({static_cast<float>(x), static_cast<float>(y), 0.0F})) {
        expected.insert({x, y});
      }
    }
    EXPECT_EQ(pixels(), expected);
  }
}

// The runs of a clip row by row, rows asked in any order and again.
TEST(PolygonFill, ClipRowsAnswerEveryRowAlike) {
  // An outer triangle with half-pixel corners and a square hole whose corners lie on whole pixels.
  ZR_Contour_Set_Data clip;
  const ZR_DCI_Float_Point outer[] = {{0.5F, 0.5F, 0}, {60.5F, 0.5F, 0}, {30.5F, 80.0F, 0}};
  const ZR_DCI_Float_Point hole[] = {{20, 10, 0}, {40, 10, 0}, {40, 30, 0}, {20, 30, 0}};
  clip.add_contour(outer);
  clip.add_contour(hole);
  corra::Clip_Rows rows(clip, 0, 90);
  // Rows 20 and 5 are asked twice; -3, 85 and 100 lie outside the triangle's y range of 0.5 to 80,
  // where point_inside finds nothing and the runs must be empty too.
  for (const int32_t y : {5, 20, 85, 20, -3, 100, 5}) {
    SCOPED_TRACE(y);
    std::vector<int32_t> inside;
    // x from -10 to 80 covers the triangle's 0.5 to 60.5 width with room on both sides.
    for (int32_t x = -10; x <= 80; ++x) {
      if (clip.point_inside({static_cast<float>(x), static_cast<float>(y), 0.0F})) {
        inside.push_back(x);
      }
    }
    std::vector<int32_t> from_runs;
    for (const corra::Column_Run& run : rows.row(y)) {
      for (int32_t x = run.first; x <= run.last; ++x) from_runs.push_back(x);
    }
    EXPECT_EQ(from_runs, inside);
  }
}

TEST(PolygonFill, LargeRectanglesGoInStripsOfAtMost512KiB) {
  // RGB rows 300 pixels wide take 1200 bytes each; at most 436 of them fit in 512 KiB, so the 1000
  // rows need at least 3 calls.
  Fake_Device device(1, 0, {400, 2000});
  const ZR_Rendition rendition = rendition_of(0x010203, 0);
  const ZR_DCI_Point tall[] = {{0, 0, 0}, {300, 0, 0}, {0, 1000, 0}, {300, 1000, 0}};
  ZD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 4, tall);
  EXPECT_GE(calls().size(), 3u);
  size_t written = 0;
  for (const Rows_Call& call : calls()) {
    EXPECT_LE(call.bytes.size(), size_t{512} << 10);
    // Four bytes to each pixel turn the byte counts back into pixels.
    written += call.bytes.size() / 4;
  }
  // Every pixel once.
  EXPECT_EQ(pixels().size(), 300u * 1000u);
  EXPECT_EQ(written, 300u * 1000u);
}

TEST(PolygonFill, DrawsNothingWithoutARowsActionAndRecordsItsCalls) {
  Fake_Device device(1, 0);
  // With action 97 removed, the RGB device has nowhere to send rows; colour system 5 matches none
  // of the cases above.
  device.set_action(97, static_cast<ZR_Action_Function>(nullptr));
  const ZR_Rendition rendition = rendition_of(0, 0);
  ZD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 4, rectangle);
  Fake_Device unknown(5, 0);
  ZD_Standard_Draw_DCI_Polytriangle(&unknown, &rendition, 4, rectangle);
  EXPECT_TRUE(calls().empty());

  Fake_Device indexed(0, 0);
  const corra::Standard_Call_Recording recording;
  // Only the first 3 of the rectangle's points are passed; the recording is expected to keep the
  // routine's name, the width 72, the wide flag and those 3 points.
  ZD_Fill_2DI_Polygon(&indexed, &rendition, 3, rectangle, 1, 72, true, false);
  ASSERT_EQ(recording.calls().size(), 1u);
  EXPECT_EQ(recording.calls()[0].routine, "ZD_Fill_2DI_Polygon");
  EXPECT_EQ(recording.calls()[0].width, 72);
  EXPECT_TRUE(recording.calls()[0].wide);
  EXPECT_EQ(recording.calls()[0].points.size(), 3u);
  // Recording the call does not stop the fill from reaching the rows action.
  EXPECT_FALSE(calls().empty());  // and still fills
}

}  // namespace
