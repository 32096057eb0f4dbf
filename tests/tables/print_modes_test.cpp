#include "tables/print_modes.h"

#include <gtest/gtest.h>

#include <limits>

namespace lindram::tables {
namespace {

TEST(PrintModes, RowNumberFromPaperIndexAndResolution) {
  struct Case {
    std::int32_t paper_index, dpi, row;  // row -1: none
  };
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  constexpr Case cases[] = {
      {0, 360, 0},  {0, 720, 1},  {9, 720, 19}, {2, 360, 4}, {2, 100, 5}, {2, 0, 5},
      {-1, 360, -1}, {max / 2, 720, max}, {max / 2 + 1, 360, -1}, {max, 360, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(print_mode_row_number(c.paper_index, c.dpi).value_or(-1), c.row)
        << c.paper_index << " at " << c.dpi << " dpi";
  }
}

// The rows the device picks for the pages described next to them.
TEST(PrintModes, RowsOfTypicalPages) {
  // mk colour paper 9 at 720 dpi
  const Print_Mode_Entry* row = print_mode_row(Print_Mode_Table::colour, Ink_Kind::mk, 19);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->column[print_mode_media_code], 364);
  // the same page with photo-black ink and pk paper 0
  row = print_mode_row(Print_Mode_Table::colour, ink_kind_of_cartrige_opt(1), 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->column[print_mode_media_code], 365);
  EXPECT_EQ(row->column[print_mode_mode_bits], 2051);
  // monochrome Tracing Media at 360 dpi
  row = print_mode_row(Print_Mode_Table::monochrome, ink_kind_of_cartrige_opt(0), 2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->column[print_mode_mode_bits], 3);
  EXPECT_EQ(row->column[9], 2);
  EXPECT_EQ(row->column[print_mode_page_mode], 4);
}

TEST(PrintModes, LookupStaysInsideTheRowsOfItsInkKind) {
  struct Case {
    Print_Mode_Table table;
    Ink_Kind ink;
    std::int32_t rows;
  };
  constexpr Case cases[] = {{Print_Mode_Table::colour, Ink_Kind::mk, 20},
                            {Print_Mode_Table::colour, Ink_Kind::pk, 2},
                            {Print_Mode_Table::monochrome, Ink_Kind::mk, 12},
                            {Print_Mode_Table::monochrome, Ink_Kind::pk, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.table) << ", " << static_cast<int>(c.ink));
    EXPECT_NE(print_mode_row(c.table, c.ink, c.rows - 1), nullptr);
    EXPECT_EQ(print_mode_row(c.table, c.ink, c.rows), nullptr);
    EXPECT_EQ(print_mode_row(c.table, c.ink, -1), nullptr);
  }
}

// Column rules that hold on every row, and the monochrome mk rows sharing the media codes of
// the first six colour papers: together they catch a mistyped number in most columns.
TEST(PrintModes, ColumnsFollowTheTableAndResolution) {
  for (Print_Mode_Table table : {Print_Mode_Table::colour, Print_Mode_Table::monochrome}) {
    const bool colour = table == Print_Mode_Table::colour;
    for (Ink_Kind ink : {Ink_Kind::mk, Ink_Kind::pk}) {
      for (std::int32_t number = 0;; ++number) {
        const Print_Mode_Entry* row = print_mode_row(table, ink, number);
        if (row == nullptr) break;
        SCOPED_TRACE(testing::Message() << (colour ? "colour " : "monochrome ")
                                        << (ink == Ink_Kind::mk ? "mk " : "pk ") << number);
        const std::int32_t dpi = number % 2 == 0 ? 360 : 720;
        const auto& column = row->column;
        EXPECT_EQ(column[1], 7);
        EXPECT_EQ(column[print_mode_colour_data], colour ? 1 : 0);
        EXPECT_EQ(column[3], colour ? 1 : 0);
        EXPECT_EQ(column[print_mode_resolution_x], dpi);
        EXPECT_EQ(column[print_mode_resolution_y], dpi);
        EXPECT_EQ(column[print_mode_page_mode], colour ? 12 : 4);
        EXPECT_EQ(column[11], 1024);
        EXPECT_EQ(column[13], 100);
        const bool tracing = ink == Ink_Kind::mk && (number == 2 || number == 3);
        EXPECT_EQ(column[14], tracing ? 14 : 0);
        EXPECT_EQ(column[15], 0);
        if (number % 2 == 1) {
          EXPECT_EQ(column[print_mode_media_code],
                    print_mode_row(table, ink, number - 1)->column[print_mode_media_code]);
        }
        if (!colour && ink == Ink_Kind::mk) {
          EXPECT_EQ(column[print_mode_media_code],
                    print_mode_row(Print_Mode_Table::colour, Ink_Kind::mk, number)
                        ->column[print_mode_media_code]);
        }
      }
    }
  }
}

}  // namespace
}  // namespace lindram::tables
