/*
 * Holds four media sub-tables, each written once as the wide model class's rows, with a column
 * that places each row in the narrow class's list. At compile time every sub-table gets two
 * row-index lists. The wide class's list holds all rows in order, and the narrow class's list
 * holds the kept rows in their narrow order, whose numbering is checked there. A lookup picks the
 * sub-table by media source, the list by model class, and the entry through the list. The
 * device-id form first asks model_class_of_device_id for the class.
 */
#include "tables/media_geometry.h"

#include <array>
#include <iterator>
#include <optional>

#include "platform/release/host_text.h"
#include "tables/user_defined_media.h"

namespace lindram::tables {
namespace {

// The narrow column's mark for a row that the narrow class leaves out; narrow_row_count and
// narrow_rows skip such rows.
constexpr std::int8_t none = -1;

// A row of the wide class's sub-table and its row in the narrow class's sub-table, or none
// where the narrow class does not take that medium.
struct Wide_Row {
  // media_geometry_row returns pointers to this field. The tables are constexpr at namespace
  // scope, so these pointers stay valid for the whole program.
  Media_Geometry_Entry entry;
  // The row's place in the narrow list, or none. In roll, A1 Roll Paper Portrait is 6 and the next
  // kept row, ANSI B Roll Paper Portrait, is 7; the two rows between are marked none.
  std::int8_t narrow_row;
};

// Sizes are the ISO A, ANSI and ARCH sheets rounded to 1/360 inch. Landscape rows swap width
// and length. Roll rows print 84 less than the paper both ways.
constexpr Wide_Row roll[] = {
    {{HT("A4 Roll Paper Portrait"), 9, 2976, 4209, 2892, 4125}, 0},
    {{HT("A4 Roll Paper Landscape"), 256, 4209, 2976, 4125, 2892}, 1},
    {{HT("A3 Roll Paper Portrait"), 8, 4209, 5953, 4125, 5869}, 2},
    {{HT("A3 Roll Paper Landscape"), 256, 5953, 4209, 5869, 4125}, 3},
    {{HT("A2 Roll Paper Portrait"), 257, 5953, 8419, 5869, 8335}, 4},
    {{HT("A2 Roll Paper Landscape"), 256, 8419, 5953, 8335, 5869}, 5},
    {{HT("A1 Roll Paper Portrait"), 606, 8419, 11920, 8335, 11836}, 6},
    {{HT("A1 Roll Paper Landscape"), 256, 11920, 8419, 11836, 8335}, none},
    {{HT("A0 Roll Paper Portrait"), 605, 11920, 16852, 11836, 16768}, none},
    {{HT("ANSI B Roll Paper Portrait"), 262, 3960, 6120, 3876, 6036}, 7},
    {{HT("ANSI B Roll Paper Landscape"), 256, 6120, 3960, 6036, 3876}, 8},
    {{HT("ANSI C Roll Paper Portrait"), 261, 6120, 7920, 6036, 7836}, 9},
    {{HT("ANSI C Roll Paper Landscape"), 256, 7920, 6120, 7836, 6036}, 10},
    {{HT("ANSI D Roll Paper Portrait"), 611, 7920, 12240, 7836, 12156}, 11},
    {{HT("ANSI D Roll Paper Landscape"), 256, 12240, 7920, 12156, 7836}, none},
    {{HT("ANSI E Roll Paper Portrait"), 610, 12240, 15840, 12156, 15756}, none},
    {{HT("ANSI E Roll Paper Landscape"), 256, 15840, 12240, 15756, 12156}, none},
    {{HT("ARCH A Roll Paper Portrait"), 624, 3240, 4320, 3156, 4236}, 12},
    {{HT("ARCH A Roll Paper Landscape"), 256, 4320, 3240, 4236, 3156}, 13},
    {{HT("ARCH B Roll Paper Portrait"), 625, 4320, 6480, 4236, 6396}, 14},
    {{HT("ARCH B Roll Paper Landscape"), 256, 6480, 4320, 6396, 4236}, 15},
    {{HT("ARCH C Roll Paper Portrait"), 626, 6480, 8640, 6396, 8556}, 16},
    {{HT("ARCH C Roll Paper Landscape"), 256, 8640, 6480, 8556, 6396}, 17},
    {{HT("ARCH D Roll Paper Portrait"), 627, 8640, 12960, 8556, 12876}, 18},
    {{HT("ARCH D Roll Paper Landscape"), 256, 12960, 8640, 12876, 8556}, none},
    {{HT("ARCH E Roll Paper Portrait"), 628, 12960, 17280, 12876, 17196}, none},
    {{HT("UserDefined"), 256, 0, 0, 0, 0}, 19},
};

// Save roll prints the full length: no top and bottom margins.
constexpr Wide_Row save_roll[] = {
    {{HT("A4 Save Roll Paper"), 9, 2976, 4209, 2892, 4209}, 0},
    {{HT("A3 Save Roll Paper"), 8, 4209, 5953, 4125, 5953}, 1},
    {{HT("A2 Save Roll Paper"), 257, 5953, 8419, 5869, 8419}, 2},
    {{HT("A1 Save Roll Paper"), 606, 8419, 11920, 8335, 11920}, 3},
    {{HT("A0 Save Roll Paper"), 605, 11920, 16852, 11836, 16852}, none},
    {{HT("ANSI B Save Roll Paper"), 262, 3960, 6120, 3876, 6120}, 4},
    {{HT("ANSI C Save Roll Paper"), 261, 6120, 7920, 6036, 7920}, 5},
    {{HT("ANSI D Save Roll Paper"), 611, 7920, 12240, 7836, 12240}, 6},
    {{HT("ANSI E Save Roll Paper"), 610, 12240, 15840, 12156, 15840}, none},
    {{HT("ARCH A Save Roll Paper"), 624, 3240, 4320, 3156, 4320}, 7},
    {{HT("ARCH B Save Roll Paper"), 625, 4320, 6480, 4236, 6480}, 8},
    {{HT("ARCH C Save Roll Paper"), 626, 6480, 8640, 6396, 8640}, 9},
    {{HT("ARCH D Save Roll Paper"), 627, 8640, 12960, 8556, 12960}, 10},
    {{HT("ARCH E Save Roll Paper"), 628, 12960, 17280, 12876, 17280}, none},
    {{HT("UserDefined"), 256, 0, 0, 0, 0}, 11},
};

// Borderless paper is 28 longer than the matching roll paper, and the engine prints 84 wider
// than the paper so that the ink reaches both edges.
constexpr Wide_Row borderless_roll[] = {
    {{HT("A2 Roll Borderless Landscape"), 256, 8419, 5981, 8503, 5981}, 0},
    {{HT("A1 Roll Borderless Portrait"), 256, 8419, 11948, 8503, 11948}, 1},
    {{HT("ANSI B Roll Borderless Landscape"), 256, 6120, 3988, 6204, 3988}, 2},
    {{HT("ANSI C Roll Borderless Portrait"), 256, 6120, 7948, 6204, 7948}, 3},
    {{HT("ANSI E Roll Borderless Landscape"), 256, 15840, 12268, 15924, 12268}, none},
    {{HT("ARCH C Roll Borderless Landscape"), 256, 8640, 6508, 8724, 6508}, 4},
    {{HT("ARCH D Roll Borderless Portrait"), 256, 8640, 12988, 8724, 12988}, 5},
    {{HT("ARCH D Roll Borderless Landscape"), 256, 12960, 8668, 13044, 8668}, none},
    {{HT("ARCH E Roll Borderless Portrait"), 256, 12960, 17308, 13044, 17308}, none},
    {{HT("UserDefined"), 256, 0, 0, 0, 0}, 6},
};

// Cut sheets lose 240 of their length to the feed.
constexpr Wide_Row manual_feed[] = {
    {{HT("A4 Manual Feed"), 9, 2976, 4209, 2892, 3969}, 0},
    {{HT("A3 Manual Feed"), 8, 4209, 5953, 4125, 5713}, 1},
    {{HT("A2 Manual Feed"), 257, 5953, 8419, 5869, 8179}, 2},
    {{HT("A1 Manual Feed"), 606, 8419, 11920, 8335, 11680}, 3},
    {{HT("A0 Manual Feed"), 605, 11920, 16852, 11836, 16612}, none},
    {{HT("ANSI B Manual Feed"), 262, 3960, 6120, 3876, 5880}, 4},
    {{HT("ANSI C Manual Feed"), 261, 6120, 7920, 6036, 7680}, 5},
    {{HT("ANSI D Manual Feed"), 611, 7920, 12240, 7836, 12000}, 6},
    {{HT("ANSI E Manual Feed"), 610, 12240, 15840, 12156, 15600}, none},
    {{HT("ARCH A Manual Feed"), 624, 3240, 4320, 3156, 4080}, 7},
    {{HT("ARCH B Manual Feed"), 625, 4320, 6480, 4236, 6240}, 8},
    {{HT("ARCH C Manual Feed"), 626, 6480, 8640, 6396, 8400}, 9},
    {{HT("ARCH D Manual Feed"), 627, 8640, 12960, 8556, 12720}, 10},
    {{HT("ARCH E Manual Feed"), 628, 12960, 17280, 12876, 17040}, none},
    {{HT("UserDefined"), 256, 0, 0, 0, 0}, 11},
};

// The wide class's list: every row of the sub-table in its own order, 0 to N - 1. It is held as
// uint8_t, so it covers sub-tables of up to 256 rows.
template <std::size_t N>
constexpr std::array<std::uint8_t, N> all_rows() {
  std::array<std::uint8_t, N> rows{};
  for (std::size_t i = 0; i < N; ++i) rows[i] = static_cast<std::uint8_t>(i);
  return rows;
}

// The narrow list's length. Roll has 27 rows, 7 of them none, giving 20, which is its highest
// narrow number 19 plus one.
template <std::size_t N>
constexpr std::size_t narrow_row_count(const Wide_Row (&rows)[N]) {
  std::size_t count = 0;
  for (const Wide_Row& row : rows) count += row.narrow_row == none ? 0 : 1;
  return count;
}

// The narrow class's rows as wide rows. The narrow column must number the rows it keeps 0, 1,
// 2, ... in the wide order; anything else stops the build here.
template <std::size_t Narrow, std::size_t N>
constexpr std::array<std::uint8_t, Narrow> narrow_rows(const Wide_Row (&rows)[N]) {
  // Walks the wide rows in order and appends each kept row's wide index. For roll, narrow rows 0
  // to 6 are wide rows 0 to 6, narrow row 7 is wide row 9, and the UserDefined row is narrow 19,
  // wide 26.
  std::array<std::uint8_t, Narrow> selection{};
  std::size_t next = 0;
  for (std::size_t wide = 0; wide < N; ++wide) {
    if (rows[wide].narrow_row == none) continue;
    // A skipped or repeated number reaches this throw. The result initialises a constexpr
    // variable, and a throw during that evaluation is not a constant expression, so the build
    // fails. Selection is never written past its end, since at most Narrow rows are kept.
    if (rows[wide].narrow_row != static_cast<std::int8_t>(next)) throw "narrow rows out of order";
    selection[next++] = static_cast<std::uint8_t>(wide);
  }
  return selection;
}

// These lists are built once at compile time; the spans in sub_tables point at these arrays.
constexpr auto roll_wide = all_rows<std::size(roll)>();
constexpr auto roll_narrow = narrow_rows<narrow_row_count(roll)>(roll);
constexpr auto save_roll_wide = all_rows<std::size(save_roll)>();
constexpr auto save_roll_narrow = narrow_rows<narrow_row_count(save_roll)>(save_roll);
constexpr auto borderless_roll_wide = all_rows<std::size(borderless_roll)>();
constexpr auto borderless_roll_narrow =
    narrow_rows<narrow_row_count(borderless_roll)>(borderless_roll);
constexpr auto manual_feed_wide = all_rows<std::size(manual_feed)>();
constexpr auto manual_feed_narrow = narrow_rows<narrow_row_count(manual_feed)>(manual_feed);

// A class's row r is rows[list[r]], where list is wide or narrow for that class.
struct Sub_Table {
  std::span<const Wide_Row> rows;
  std::span<const std::uint8_t> wide;
  std::span<const std::uint8_t> narrow;
};

// Indexed by Media_Source_Kind.
constexpr Sub_Table sub_tables[media_source_count] = {
    {roll, roll_wide, roll_narrow},
    {save_roll, save_roll_wide, save_roll_narrow},
    {borderless_roll, borderless_roll_wide, borderless_roll_narrow},
    {manual_feed, manual_feed_wide, manual_feed_narrow},
};

}  // namespace

// A media source outside 0 to media_source_count - 1 gives an empty list. Every model class other
// than wide reads the narrow list.
std::span<const std::uint8_t> media_wide_rows(Model_Class model_class, std::int32_t media_source) {
  if (media_source < 0 || media_source >= media_source_count) return {};
  const Sub_Table& table = sub_tables[media_source];
  return model_class == Model_Class::wide ? table.wide : table.narrow;
}

// Gives 0 for an unknown source; wide roll gives 27 and narrow roll gives 20.
std::int32_t media_geometry_row_count(Model_Class model_class, std::int32_t media_source) {
  return static_cast<std::int32_t>(media_wide_rows(model_class, media_source).size());
}

const Media_Geometry_Entry* media_geometry_row(Model_Class model_class, std::int32_t media_source,
                                               std::int32_t row) {
  const std::span<const std::uint8_t> rows = media_wide_rows(model_class, media_source);
  // This check also covers a bad source: its list is empty, so no row passes and sub_tables is
  // never indexed with it.
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return nullptr;
  // Example: narrow roll row 7 goes through list entry 9 to ANSI B Roll Paper Portrait.
  return &sub_tables[media_source].rows[rows[static_cast<std::size_t>(row)]].entry;
}

const Media_Geometry_Entry* media_geometry_row(std::int32_t device_id, std::int32_t media_source,
                                               std::int32_t row) {
  const std::optional<Model_Class> model_class = model_class_of_device_id(device_id);
  // A device id without a model class gives nullptr, as does any bad source or row.
  return model_class ? media_geometry_row(*model_class, media_source, row) : nullptr;
}

host_string_view display_name(const Media_Geometry_Entry& entry) {
  return host_string_view(entry.display_name);
}

bool is_user_defined(const Media_Geometry_Entry& entry) {
  // Only the name counts; the zero sizes of the rows named "UserDefined" play no part in the test.
  return display_name(entry) == user_defined_media_name;
}

}  // namespace lindram::tables
