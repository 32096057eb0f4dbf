/*
 * Checks the print-mode tables against known engine values. print_mode_row_number maps a paper
 * index and a resolution to a row number. print_mode_row then finds that row among the rows of one
 * table and ink kind, and the row's column array holds the settings. The tests pin the numbering,
 * the row limits of each ink kind, the rules every row shares and the values that differ per
 * paper.
 */
#include "tables/print_modes.h"

#include <gtest/gtest.h>

#include <limits>

namespace lindram::tables {
namespace {

// Rows follow 2 × paper index, plus 1 for any resolution other than 360 dpi, so 100 and 0 dpi land
// on the 720 dpi row; for example, paper 9 at 720 dpi gives row 19. A negative index, or a row
// number past the int32 range, gives no row, which value_or turns into -1.
TEST(PrintModes, RowNumberFromPaperIndexAndResolution) {
  struct Case {
    std::int32_t paper_index, dpi, row;  // row -1: none
  };
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  // max is odd, so max / 2 at 720 dpi gives 2 × 1073741823 + 1 = max, the largest row number that
  // fits. max / 2 + 1 at 360 dpi would need 2147483648, so it must give no row instead of
  // wrapping.
  constexpr Case cases[] = {
      {0, 360, 0},    {0, 720, 1},         {9, 720, 19},
      {2, 360, 4},    {2, 100, 5},         {2, 0, 5},
      {-1, 360, -1},  {max / 2, 720, max}, {max / 2 + 1, 360, -1},
      {max, 360, -1},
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

// Row numbers start at 0 within each table and ink kind. So row count − 1 must be found, while the
// count itself and -1 must give null; each count is twice the number of papers.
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
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.table) << ", " << static_cast<int>(c.ink));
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
      // The loop needs no upper bound: it walks from 0 and stops at the first null row, which the
      // previous test shows is the row count.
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
        // Rows 2 and 3 are Tracing Media (paper 1) at both resolutions; they are the only rows
        // with 14 in column 14.
        const bool tracing = ink == Ink_Kind::mk && (number == 2 || number == 3);
        EXPECT_EQ(column[14], tracing ? 14 : 0);
        EXPECT_EQ(column[15], 0);
        // An odd row is the 720 dpi twin of the even row before it, so both must carry the same
        // media code.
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

// What differs by paper type, which the column rules above leave open: the engine media code,
// column 12, the fine second resolution of the photo papers at 360 dpi, the mode bits per table
// and resolution, and the monochrome 720 dpi rows that print 1440 x 1440 with column 9 = 1.
TEST(PrintModes, EngineValuesOfEachPaperType) {
  struct Paper {
    const char* name;
    Print_Mode_Table table;
    Ink_Kind ink;
    std::int32_t paper_index;
    std::int32_t media_code, column12;
    bool photo, fine_720;
    std::int32_t mode_bits_360, mode_bits_720;
  };
  using enum Print_Mode_Table;
  using enum Ink_Kind;
  constexpr Paper papers[] = {
      {"Plain Media (line drawing)", colour, mk, 0, 332, 1, false, false, 1, 1},
      {"Tracing Media", colour, mk, 1, 305, 1, false, false, 3, 1},
      {"Coated Media A", colour, mk, 2, 318, 2, false, false, 1, 3},
      {"Matte Media B", colour, mk, 3, 306, 2, false, false, 1, 1},
      {"Matte Media C", colour, mk, 4, 274, 2, false, false, 1, 1},
      {"Matte Media A (line drawing)", colour, mk, 5, 334, 2, false, false, 1, 1},
      {"Photo Media A (glossy)", colour, mk, 6, 281, 3, true, false, 1, 3},
      {"Photo Media B (semigloss)", colour, mk, 7, 275, 3, true, false, 1, 3},
      {"Photo Media A (glossy, 170)", colour, mk, 8, 363, 2, true, false, 1, 3},
      {"Photo Media B (semigloss, 170)", colour, mk, 9, 364, 2, true, false, 1, 3},
      {"photo-black paper", colour, pk, 0, 365, 2, true, false, 2049, 2051},
      {"Plain Media (line drawing)", monochrome, mk, 0, 332, 1, false, true, 3, 1},
      {"Tracing Media", monochrome, mk, 1, 305, 1, false, true, 3, 1},
      {"Coated Media A", monochrome, mk, 2, 318, 2, false, false, 1, 3},
      {"Matte Media B", monochrome, mk, 3, 306, 2, false, false, 1, 1},
      {"Matte Media C", monochrome, mk, 4, 274, 2, false, false, 1, 1},
      {"Matte Media A (line drawing)", monochrome, mk, 5, 334, 2, false, true, 3, 1},
      {"photo-black paper", monochrome, pk, 0, 281, 3, true, false, 1, 3},
  };
  for (const Paper& p : papers) {
    for (const std::int32_t dpi : {360, 720}) {
      SCOPED_TRACE(testing::Message()
                   << (p.table == colour ? "colour " : "monochrome ") << p.name << " at " << dpi);
      // value() would throw if a paper index had no row number; the listed indexes are all small,
      // so each one yields a row number.
      const Print_Mode_Entry* row =
          print_mode_row(p.table, p.ink, print_mode_row_number(p.paper_index, dpi).value());
      ASSERT_NE(row, nullptr);
      const auto& column = row->column;
      // Example: monochrome Tracing Media at 720 dpi is row 3 and fine, so it expects a 1440 ×
      // 1440 second resolution, column 9 = 1 and mode bits 1. At 360 dpi the same paper expects
      // 720 × 720, column 9 = 2 and mode bits 3.
      const bool fine = dpi == 720 && p.fine_720;
      EXPECT_EQ(column[print_mode_media_code], p.media_code);
      EXPECT_EQ(column[12], p.column12);
      EXPECT_EQ(column[print_mode_second_resolution_x], fine ? 1440 : 720);
      // Photo papers keep a 1440 second y resolution even at 360 dpi; other papers reach 1440 only
      // at 720 dpi.
      EXPECT_EQ(column[print_mode_second_resolution_y], dpi == 720 || p.photo ? 1440 : 720);
      EXPECT_EQ(column[print_mode_mode_bits], dpi == 360 ? p.mode_bits_360 : p.mode_bits_720);
      EXPECT_EQ(column[9], fine ? 1 : 2);
    }
  }
}

}  // namespace
}  // namespace lindram::tables
