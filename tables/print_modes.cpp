/*
 * Stores the print mode rows of each table with the mk rows first and the pk rows after them. It
 * maps a paper index and resolution to a row number, which is then looked up within the part for
 * the ink kind. Each paper takes two adjacent rows, 360 dpi then 720 dpi, so the paper index is
 * half the row number.
 */
#include "tables/print_modes.h"

#include <limits>
#include <span>

namespace lindram::tables {
namespace {

// Columns 11 to 15 are passed on as the maker gave them: 1024; 1 to 3; 100; 14 on the tracing
// media rows, else 0; 0.
constexpr Print_Mode_Entry colour[] = {
    // Plain Media (line drawing)
    {{332, 7, 1, 1, 360, 360, 720, 720, 1, 2, 12, 1024, 1, 100, 0, 0}},
    {{332, 7, 1, 1, 720, 720, 720, 1440, 1, 2, 12, 1024, 1, 100, 0, 0}},
    // Tracing Media
    {{305, 7, 1, 1, 360, 360, 720, 720, 3, 2, 12, 1024, 1, 100, 14, 0}},
    {{305, 7, 1, 1, 720, 720, 720, 1440, 1, 2, 12, 1024, 1, 100, 14, 0}},
    // Coated Media A
    {{318, 7, 1, 1, 360, 360, 720, 720, 1, 2, 12, 1024, 2, 100, 0, 0}},
    {{318, 7, 1, 1, 720, 720, 720, 1440, 3, 2, 12, 1024, 2, 100, 0, 0}},
    // Matte Media B
    {{306, 7, 1, 1, 360, 360, 720, 720, 1, 2, 12, 1024, 2, 100, 0, 0}},
    {{306, 7, 1, 1, 720, 720, 720, 1440, 1, 2, 12, 1024, 2, 100, 0, 0}},
    // Matte Media C
    {{274, 7, 1, 1, 360, 360, 720, 720, 1, 2, 12, 1024, 2, 100, 0, 0}},
    {{274, 7, 1, 1, 720, 720, 720, 1440, 1, 2, 12, 1024, 2, 100, 0, 0}},
    // Matte Media A (line drawing)
    {{334, 7, 1, 1, 360, 360, 720, 720, 1, 2, 12, 1024, 2, 100, 0, 0}},
    {{334, 7, 1, 1, 720, 720, 720, 1440, 1, 2, 12, 1024, 2, 100, 0, 0}},
    // Photo Media A (glossy)
    {{281, 7, 1, 1, 360, 360, 720, 1440, 1, 2, 12, 1024, 3, 100, 0, 0}},
    {{281, 7, 1, 1, 720, 720, 720, 1440, 3, 2, 12, 1024, 3, 100, 0, 0}},
    // Photo Media B (semigloss)
    {{275, 7, 1, 1, 360, 360, 720, 1440, 1, 2, 12, 1024, 3, 100, 0, 0}},
    {{275, 7, 1, 1, 720, 720, 720, 1440, 3, 2, 12, 1024, 3, 100, 0, 0}},
    // Photo Media A (glossy, 170)
    {{363, 7, 1, 1, 360, 360, 720, 1440, 1, 2, 12, 1024, 2, 100, 0, 0}},
    {{363, 7, 1, 1, 720, 720, 720, 1440, 3, 2, 12, 1024, 2, 100, 0, 0}},
    // Photo Media B (semigloss, 170)
    {{364, 7, 1, 1, 360, 360, 720, 1440, 1, 2, 12, 1024, 2, 100, 0, 0}},
    {{364, 7, 1, 1, 720, 720, 720, 1440, 3, 2, 12, 1024, 2, 100, 0, 0}},
    // photo-black paper
    {{365, 7, 1, 1, 360, 360, 720, 1440, 2049, 2, 12, 1024, 2, 100, 0, 0}},
    {{365, 7, 1, 1, 720, 720, 720, 1440, 2051, 2, 12, 1024, 2, 100, 0, 0}},
};
// There are ten mk papers with two rows each; the remaining two rows of the colour table are the
// pk rows.
constexpr std::size_t colour_mk_rows = 20;

constexpr Print_Mode_Entry monochrome[] = {
    // Plain Media (line drawing)
    {{332, 7, 0, 0, 360, 360, 720, 720, 3, 2, 4, 1024, 1, 100, 0, 0}},
    {{332, 7, 0, 0, 720, 720, 1440, 1440, 1, 1, 4, 1024, 1, 100, 0, 0}},
    // Tracing Media
    {{305, 7, 0, 0, 360, 360, 720, 720, 3, 2, 4, 1024, 1, 100, 14, 0}},
    {{305, 7, 0, 0, 720, 720, 1440, 1440, 1, 1, 4, 1024, 1, 100, 14, 0}},
    // Coated Media A
    {{318, 7, 0, 0, 360, 360, 720, 720, 1, 2, 4, 1024, 2, 100, 0, 0}},
    {{318, 7, 0, 0, 720, 720, 720, 1440, 3, 2, 4, 1024, 2, 100, 0, 0}},
    // Matte Media B
    {{306, 7, 0, 0, 360, 360, 720, 720, 1, 2, 4, 1024, 2, 100, 0, 0}},
    {{306, 7, 0, 0, 720, 720, 720, 1440, 1, 2, 4, 1024, 2, 100, 0, 0}},
    // Matte Media C
    {{274, 7, 0, 0, 360, 360, 720, 720, 1, 2, 4, 1024, 2, 100, 0, 0}},
    {{274, 7, 0, 0, 720, 720, 720, 1440, 1, 2, 4, 1024, 2, 100, 0, 0}},
    // Matte Media A (line drawing)
    {{334, 7, 0, 0, 360, 360, 720, 720, 3, 2, 4, 1024, 2, 100, 0, 0}},
    {{334, 7, 0, 0, 720, 720, 1440, 1440, 1, 1, 4, 1024, 2, 100, 0, 0}},
    // photo-black paper
    {{281, 7, 0, 0, 360, 360, 720, 1440, 1, 2, 4, 1024, 3, 100, 0, 0}},
    {{281, 7, 0, 0, 720, 720, 720, 1440, 3, 2, 4, 1024, 3, 100, 0, 0}},
};
// There are six mk papers with two rows each; the last two of the fourteen rows are the pk rows.
constexpr std::size_t monochrome_mk_rows = 12;

}  // namespace

std::optional<std::int32_t> print_mode_row_number(std::int32_t paper_index, std::int32_t dpi) {
  // The upper bound keeps 2 x index + 1 within int32: the largest accepted index, 1073741823,
  // gives 2147483647.
  if (paper_index < 0 || paper_index > (std::numeric_limits<std::int32_t>::max() - 1) / 2) {
    return std::nullopt;
  }
  // Paper index 3 gives row 6 at 360 dpi and row 7 at 720 dpi or any other value.
  return 2 * paper_index + (dpi == 360 ? 0 : 1);
}

// With a row number from print_mode_row_number, any pk paper index above 0 yields a row number of
// 2 or more, and so null.
const Print_Mode_Entry* print_mode_row(Print_Mode_Table table, Ink_Kind ink,
                                       std::int32_t row_number) {
  // The table and its mk count are picked by the same test, so the split below matches the table.
  const std::span<const Print_Mode_Entry> rows =
      table == Print_Mode_Table::colour ? std::span<const Print_Mode_Entry>(colour)
                                        : std::span<const Print_Mode_Entry>(monochrome);
  const std::size_t mk_rows =
      table == Print_Mode_Table::colour ? colour_mk_rows : monochrome_mk_rows;
  // The pk part is numbered from 0 again: colour pk row 1 is colour[21], and monochrome pk row 0
  // is monochrome[12].
  const std::span<const Print_Mode_Entry> kind =
      ink == Ink_Kind::mk ? rows.first(mk_rows) : rows.subspan(mk_rows);
  // Bounds within the ink kind's part, so an mk row number never reaches the pk rows: colour mk
  // accepts 0 to 19, monochrome mk 0 to 11.
  if (row_number < 0 || static_cast<std::size_t>(row_number) >= kind.size()) return nullptr;
  return &kind[static_cast<std::size_t>(row_number)];
}

}  // namespace lindram::tables
