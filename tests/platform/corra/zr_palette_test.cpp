/*
 * Checks the shared palette data. A new palette is all zero, and copies and assignments share data
 * until the first write. Each write detaches the writer, counts toward the entry's write count and
 * changes the palette's change stamp.
 */
#include "platform/corra/zr_palette.h"

#include <gtest/gtest.h>

namespace {

TEST(ZR_Palette, NewPaletteIsAllZero) {
  ZR_Palette palette;
  for (int i = 0; i < ZR_Palette::size; ++i) ASSERT_EQ(palette.get_entry(i), 0u) << i;
}

TEST(ZR_Palette, WriteToSharedDataLeavesTheCopyAlone) {
  ZR_Palette original;
  original.set_entry(0, 0xFF102030u);
  ZR_Palette copy(original);
  // The copy shares the original's data until one of them writes.
  EXPECT_TRUE(copy.shares_data_with(original));

  copy.set_entry(0, 0xFF000000u);

  EXPECT_FALSE(copy.shares_data_with(original));
  EXPECT_EQ(original.get_entry(0), 0xFF102030u);
  EXPECT_EQ(copy.get_entry(0), 0xFF000000u);
  // The copy's entry keeps the original's one write and adds its own, giving 2, while the
  // original's count stays 1.
  EXPECT_EQ(copy.get_entry_data(0).write_count(), 2u);
  EXPECT_EQ(original.get_entry_data(0).write_count(), 1u);
}

TEST(ZR_Palette, AssignmentSharesAndEveryWriteChangesTheStamp) {
  ZR_Palette first;
  ZR_Palette second;
  second.set_entry(255, 0xFFFFFFFFu);
  first = second;
  EXPECT_TRUE(first.shares_data_with(second));
  EXPECT_EQ(first.get_entry(255), 0xFFFFFFFFu);

  const auto before = first.change_stamp();
  // entry_helper returns a writable reference. Taking it detaches the shared data and changes the
  // stamp just as set_entry does.
  first.entry_helper(1) = 0xFF0000FFu;
  EXPECT_NE(first.change_stamp(), before);
  const auto after_copy = first.change_stamp();
  first.set_entry(2, 0xFF00FF00u);
  EXPECT_NE(first.change_stamp(), after_copy);
  // The writes to first happened after it detached, so second's entry 1 is still zero.
  EXPECT_EQ(second.get_entry(1), 0u);
}

}  // namespace
