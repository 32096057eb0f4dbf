/*
 * Checks the colour table against fixed values and lookups. Entries 10 to 249 must follow a hue
 * rule to within 1 per channel, entries 0 to 7 hold fixed or named colours, and entries 250 to 255
 * must be greys. The test also checks color_table_index and named_color_index on hits and misses.
 */
#include "tables/color_index_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace lindram::tables {
namespace {

// The colour of hue (degrees), value level and minimum channel, red in bits 0 to 7.
std::array<double, 3> hue_rule(double hue, double level, double lowest) {
  // The hue is split into 60-degree sectors. One channel rises from lowest to level across a
  // sector while another falls. For example, hue 90 with level 255 and lowest 0 gives sector 1.5
  // and falling 127.5, so the result is {127.5, 255, 0}.
  const double sector = hue / 60.0;
  const double rising = lowest + (level - lowest) * (sector - std::floor(sector));
  const double falling = level - (level - lowest) * (sector - std::floor(sector));
  switch (static_cast<int>(sector)) {
    case 0: return {level, rising, lowest};
    case 1: return {falling, level, lowest};
    case 2: return {lowest, level, rising};
    case 3: return {lowest, falling, level};
    case 4: return {rising, lowest, level};
    default: return {level, lowest, falling};
  }
}

TEST(ColorIndexTable, HueGroupsFollowTheRuleWithinOneAChannel) {
  const auto table = color_index_table();
  constexpr double levels[] = {255, 255, 165, 165, 127, 127, 76, 76, 38, 38};
  // There are 24 groups of 10 entries, and group g has hue 15g. Position k picks the level from
  // levels; an even k takes a minimum of 0, an odd k half the level.
  for (std::size_t i = 10; i < 250; ++i) {
    const std::size_t group = (i - 10) / 10;
    const std::size_t k = (i - 10) % 10;
    const double level = levels[k];
    const auto expected =
        hue_rule(15.0 * static_cast<double>(group), level, k % 2 == 0 ? 0.0 : level / 2.0);
    for (int channel = 0; channel < 3; ++channel) {
      // Shifts the wanted channel down into the low byte and masks it; channel 0 is red.
      const auto actual = static_cast<double>((table[i] >> (8 * channel)) & 0xFF);
      EXPECT_LE(std::abs(actual - expected[static_cast<std::size_t>(channel)]), 1.0)
          << "entry " << i << " channel " << channel;
    }
  }
}

TEST(ColorIndexTable, NamedEntriesGreysAndLookups) {
  const auto table = color_index_table();
  EXPECT_EQ(table[0], 0xFFFFFFu);
  EXPECT_EQ(table[7], 0x000000u);
  for (std::size_t i = 1; i <= 6; ++i) EXPECT_EQ(table[i], named_colors[i].value) << i;
  for (std::size_t i = 250; i < 256; ++i) {
    EXPECT_EQ(table[i] & 0xFF, (table[i] >> 8) & 0xFF) << i;
    EXPECT_EQ(table[i] & 0xFF, table[i] >> 16) << i;
  }
  EXPECT_EQ(color_table_index(0x7F7FFF), 11);
  EXPECT_EQ(color_table_index(0xFFFFFF), -1);  // only entry 0 holds it, and 0 is not searched
  EXPECT_EQ(color_table_index(0x123456), -1);
  EXPECT_EQ(named_color_index(0xFFFFFF), 7);
  EXPECT_EQ(named_color_index(0x7F7FFF), -1);
}

}  // namespace
}  // namespace lindram::tables
