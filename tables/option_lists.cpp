/*
 * Holds each dialog's choices as a constant array closed by an end row, and turns a stored row
 * index into the row's name and engine value. option_row may return the end row, while
 * option_count and option_value stop before it.
 */
#include "tables/option_lists.h"

#include <array>
#include <span>

#include "tables/list_rows.h"
#include "tables/settings_names.h"

namespace lindram::tables {
namespace {

struct Option_Row {
  Settings_Name name;
  std::int32_t value;
};

using enum Settings_Name;

// Gamma 1.8 is stored as 180 and gamma 2.2 as 220.
constexpr std::array<Option_Row, 3> Gamma_List{{
    {gamma_1_8, 180},
    {gamma_2_2, 220},
    {end_of_list, 0},
}};

constexpr std::array<Option_Row, 6> Mono_Gamma_List{{
    {gamma_1_6, 160},
    {gamma_1_8, 180},
    {gamma_2_0, 200},
    {gamma_2_2, 220},
    {gamma_2_4, 240},
    {end_of_list, 0},
}};

// The values are the print engine's colour correction codes, not row numbers.
constexpr std::array<Option_Row, 3> Color_Mode_List{{
    {color_mode_standard, 0},
    {color_mode_presentation, 12},
    {end_of_list, 0},
}};

// Here and in Platen_Gap_List each value equals its row index.
constexpr std::array<Option_Row, 5> Roll_Tension_List{{
    {roll_tension_auto, 0},
    {roll_tension_normal, 1},
    {roll_tension_high, 2},
    {roll_tension_extra_high, 3},
    {end_of_list, 0},
}};

constexpr std::array<Option_Row, 6> Platen_Gap_List{{
    {platen_gap_auto, 0},
    {platen_gap_wider, 1},
    {platen_gap_wide, 2},
    {platen_gap_standard, 3},
    {platen_gap_narrow, 4},
    {end_of_list, 0},
}};

// A list that loses its end row stops the build.
static_assert(ends_with_end_row<Option_Row>(Gamma_List));
static_assert(ends_with_end_row<Option_Row>(Mono_Gamma_List));
static_assert(ends_with_end_row<Option_Row>(Color_Mode_List));
static_assert(ends_with_end_row<Option_Row>(Roll_Tension_List));
static_assert(ends_with_end_row<Option_Row>(Platen_Gap_List));

constexpr std::span<const Option_Row> rows_of(Option_List list) {
  switch (list) {
    case Option_List::gamma: return Gamma_List;
    case Option_List::mono_gamma: return Mono_Gamma_List;
    case Option_List::color_mode: return Color_Mode_List;
    case Option_List::roll_tension: return Roll_Tension_List;
    case Option_List::platen_gap: return Platen_Gap_List;
  }
  // Reached only for a value outside the enumerators, which then gets an empty list.
  return {};
}

}  // namespace

std::optional<Option_List_Entry> option_row(Option_List list, std::int32_t row) {
  const Option_Row* r = row_through_end(rows_of(list), row);
  if (r == nullptr) return std::nullopt;
  return Option_List_Entry{settings_name(r->name), r->value};
}

std::size_t option_count(Option_List list) { return rows_before_end(rows_of(list)); }

std::optional<std::int32_t> option_value(Option_List list, std::int32_t row) {
  // Checking against option_count rejects the end row as well as negative and larger indices: in
  // Gamma_List row 1 gives 220, while row 2, the end row, gives nullopt.
  if (row < 0 || static_cast<std::size_t>(row) >= option_count(list)) return std::nullopt;
  return rows_of(list)[static_cast<std::size_t>(row)].value;
}

}  // namespace lindram::tables
