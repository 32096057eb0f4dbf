/*
 * Holds the paper types of each ink set and colour mode as constant arrays closed by an end row,
 * chosen by Paper_List. paper_type_row may return the end row, while paper_type_count counts only
 * the rows before it.
 */
#include "tables/paper_type_lists.h"

#include <array>
#include <span>

#include "tables/list_rows.h"
#include "tables/settings_names.h"

namespace lindram::tables {
namespace {

struct Paper_Row {
  Settings_Name name;
  std::uint8_t flag;
};

using enum Settings_Name;

constexpr std::array<Paper_Row, 11> Paper_List_mk_color{{
    {paper_plain_line, 0},
    {paper_tracing, 0},
    {paper_coated_a, 0},
    {paper_matte_b, 0},
    {paper_matte_c, 0},
    {paper_matte_a_line, 0},
    {paper_photo_a_glossy, 0},
    {paper_photo_b_semigloss, 0},
    {paper_photo_a_glossy_170, 0},
    {paper_photo_b_semigloss_170, 0},
    {end_of_list, 0},
}};

// Holds the same first six papers as the colour mk list, in the same order, so a row index names
// the same paper in both modes.
constexpr std::array<Paper_Row, 7> Paper_List_mk_mono{{
    {paper_plain_line, 0},
    {paper_tracing, 0},
    {paper_coated_a, 0},
    {paper_matte_b, 0},
    {paper_matte_c, 0},
    {paper_matte_a_line, 0},
    {end_of_list, 0},
}};

// The photo-black ink set has no paper types yet.
constexpr std::array<Paper_Row, 1> Paper_List_pk_color{{{end_of_list, 0}}};
// Both pk lists hold only the end row: their count is 0, row 0 gives an empty name and row 1 gives
// nullopt.
constexpr std::array<Paper_Row, 1> Paper_List_pk_mono{{{end_of_list, 0}}};

static_assert(ends_with_end_row<Paper_Row>(Paper_List_mk_color));
static_assert(ends_with_end_row<Paper_Row>(Paper_List_mk_mono));
static_assert(ends_with_end_row<Paper_Row>(Paper_List_pk_color));
static_assert(ends_with_end_row<Paper_Row>(Paper_List_pk_mono));

constexpr std::span<const Paper_Row> rows_of(Paper_List list) {
  switch (list) {
    case Paper_List::mk_color: return Paper_List_mk_color;
    case Paper_List::mk_mono: return Paper_List_mk_mono;
    case Paper_List::pk_color: return Paper_List_pk_color;
    case Paper_List::pk_mono: return Paper_List_pk_mono;
  }
  // Reached only for a value outside the enumerators, which then gets an empty list.
  return {};
}

}  // namespace

std::optional<Paper_Type_Entry> paper_type_row(Paper_List list, std::int32_t row) {
  const Paper_Row* r = row_through_end(rows_of(list), row);
  if (r == nullptr) return std::nullopt;
  return Paper_Type_Entry{settings_name(r->name), r->flag};
}

std::size_t paper_type_count(Paper_List list) { return rows_before_end(rows_of(list)); }

}  // namespace lindram::tables
