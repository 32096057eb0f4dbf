// Per paper type and resolution, the engine media code and the mode values of the print
// engine's job record. Rows come in pairs per paper type: 360 dpi first, then 720 dpi.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace lindram::tables {

inline constexpr std::size_t print_mode_column_count = 16;

struct Print_Mode_Entry {
  std::int32_t column[print_mode_column_count];
};

// What the device does with the columns it reads; columns 11 to 15 are carried, never read.
enum Print_Mode_Column : std::size_t {
  print_mode_media_code = 0,    // engine media code of the paper type
  print_mode_colour_data = 2,   // 1 colour table, 0 monochrome table
  print_mode_resolution_x = 4,  // 360 or 720, with _y the row's raster resolution
  print_mode_resolution_y = 5,
  print_mode_second_resolution_x = 6,
  print_mode_second_resolution_y = 7,
  print_mode_mode_bits = 8,   // the device adds 4 for bidirectional printing
  print_mode_page_mode = 10,  // read from the monochrome table only
};

enum class Print_Mode_Table { colour, monochrome };

// The black ink installed: mk selects the mk paper lists, pk (photo black) the pk lists.
enum class Ink_Kind { mk, pk };

// The custom item CartrigeOpt: 0 is mk, any other value pk.
constexpr Ink_Kind ink_kind_of_cartrige_opt(std::int32_t cartrige_opt) {
  return cartrige_opt == 0 ? Ink_Kind::mk : Ink_Kind::pk;
}

// Row number of a paper type at a resolution: 2 x paper index, plus 1 for any resolution other
// than 360 dpi (100 dpi included). None for a negative paper index or one too large for a row
// number; print_mode_row bounds every other index.
std::optional<std::int32_t> print_mode_row_number(std::int32_t paper_index, std::int32_t dpi);

// The row of the table for the ink kind. The pk rows follow the mk rows in each table, and
// their row numbers count from 0 again. The paper type index comes from the host's stored
// configuration and the pk paper lists are empty, so the index is bounded here: a row number
// outside the rows of that table and ink kind (colour mk 0 to 19, colour pk 0 to 1, monochrome
// mk 0 to 11, monochrome pk 0 to 1) gives null, and the caller has no print mode for the page.
const Print_Mode_Entry* print_mode_row(Print_Mode_Table table, Ink_Kind ink,
                                       std::int32_t row_number);

}  // namespace lindram::tables
