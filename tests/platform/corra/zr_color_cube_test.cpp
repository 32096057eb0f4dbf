/*
 * Checks that installing a colour cube into a palette writes one entry per colour, starting at the
 * cube's first index. It also checks that cubes that cannot be installed leave every entry
 * unwritten.
 */
#include "platform/corra/zr_color_cube.h"

#include <gtest/gtest.h>

#include "platform/corra/zr_corra.h"
#include "platform/corra/zr_palette.h"

namespace {

TEST(ZR_Color_Cube, InstallWritesEveryColourFromTheFirstIndex) {
  // The levels given here are replaced by set_dimensions, so the cube holds 6 × 6 × 6 = 216
  // colours, placed at indices 1 to 216.
  ZR_Color_Cube cube(ZR_Int_RGB{2, 2, 2}, 1.0f, 0);
  cube.set_dimensions(6, 6, 6);
  cube.set_first_index(1);
  ZR_Palette palette;
  const std::uint64_t counter = CORRA.change_counter();
  ASSERT_TRUE(palette.install(cube));
  EXPECT_EQ(CORRA.change_counter(), counter + 216) << "every entry is one write";
  EXPECT_EQ(palette.get_entry_data(0).write_count(), 0u);
  EXPECT_EQ(palette.get_entry(1), 0xFF000000u);
  // With 6 levels the step is 255 / 5 = 51, which is 0x33, so the second colour is the first blue
  // step.
  EXPECT_EQ(palette.get_entry(2), 0xFF000033u) << "blue varies fastest";
  EXPECT_EQ(palette.get_entry(216), 0xFFFFFFFFu);
  // Index 217 lies past the last colour (1 + 216 − 1 = 216), so it must stay unwritten.
  EXPECT_EQ(palette.get_entry_data(217).write_count(), 0u);
}

TEST(ZR_Color_Cube, CubesThatCannotBeInstalled) {
  struct Case {
    const char* name;
    ZR_Int_RGB levels;
    float gamma;
    std::int32_t first;
  };
  const Case cases[] = {
      {"one level", {1, 6, 6}, 1.0f, 0},
      {"more than 256 colours", {7, 7, 7}, 1.0f, 0},
      {"no gamma", {6, 6, 6}, 0.0f, 0},
      {"beyond the palette's end", {6, 6, 6}, 1.0f, 41},
      {"negative first index", {2, 2, 2}, 1.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZR_Color_Cube cube(c.levels, c.gamma, c.first);
    ZR_Palette palette;
    EXPECT_FALSE(palette.install(cube));
    for (int i = 0; i < ZR_Palette::size; ++i)
      EXPECT_EQ(palette.get_entry_data(i).write_count(), 0u);
  }
}

}  // namespace
