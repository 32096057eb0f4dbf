/*
 * Checks the media geometry tables against independent rules rather than copies of their numbers.
 * Paper sizes must match the standard sheets, and printable areas must follow per-source margins.
 * Landscape and borderless rows must derive from their roll rows, the narrow class must be the
 * wide class's rows up to 24 inches, and every sub-table must end with the all-zero user-defined
 * row. Lookups must give null for any class, source or row outside the tables. Most rows are found
 * by display name in the wide class through rows_of and find_row.
 */
#include "tables/media_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include "platform/release/host_text.h"
#include "tables/media_sources.h"

namespace lindram::tables {
namespace {

constexpr Media_Source_Kind all_sources[] = {media_source_roll, media_source_save_roll,
                                             media_source_borderless_roll,
                                             media_source_manual_feed};

// Collects the rows in index order, so comparing two of these vectors compares both the rows and
// their order.
std::vector<const Media_Geometry_Entry*> rows_of(Model_Class model_class, std::int32_t source) {
  std::vector<const Media_Geometry_Entry*> rows;
  for (std::int32_t row = 0; row < media_geometry_row_count(model_class, source); ++row) {
    rows.push_back(media_geometry_row(model_class, source, row));
  }
  return rows;
}

// Searches only the wide class by exact display name and returns the first match, or null when no
// row has that name.
const Media_Geometry_Entry* find_row(std::int32_t source, host_string_view name) {
  for (const Media_Geometry_Entry* row : rows_of(Model_Class::wide, source)) {
    if (display_name(*row) == name) return row;
  }
  return nullptr;
}

std::string narrow(host_string_view text) { return std::string(text.begin(), text.end()); }

// The sheet sizes the rows are built from, as the standards give them.
struct Sheet {
  host_string_view size;  // as it begins the display name
  double width, length;
  bool inches;
  std::int32_t code;  // the print engine's paper-size code of the sheet in portrait
};
constexpr Sheet sheets[] = {
    {HT("A4 "), 210, 297, false, 9},    {HT("A3 "), 297, 420, false, 8},
    {HT("A2 "), 420, 594, false, 257},  {HT("A1 "), 594, 841, false, 606},
    {HT("A0 "), 841, 1189, false, 605}, {HT("ANSI B "), 11, 17, true, 262},
    {HT("ANSI C "), 17, 22, true, 261}, {HT("ANSI D "), 22, 34, true, 611},
    {HT("ANSI E "), 34, 44, true, 610}, {HT("ARCH A "), 9, 12, true, 624},
    {HT("ARCH B "), 12, 18, true, 625}, {HT("ARCH C "), 18, 24, true, 626},
    {HT("ARCH D "), 24, 36, true, 627}, {HT("ARCH E "), 36, 48, true, 628},
};

// Rounds to the nearest 1/360 inch. A0 841 x 1189 mm gives 11919.69 and 16852.0, so 11920 x 16852,
// the values RowsThatDifferBetweenTheClasses expects. ARCH E 36 inches gives 12960.
std::int32_t to_360ths(double value, bool inches) {
  return static_cast<std::int32_t>(std::lround(inches ? value * 360 : value / 25.4 * 360));
}

// Every portrait roll row is its standard sheet in 1/360 inch, rounded, with the sheet's engine
// code; every other row of the same sheet (save roll, manual feed) has the same paper and code.
// This and the margin rules below catch a mistyped number anywhere in the tables.
TEST(MediaGeometry, PaperSizesAreTheStandardSheets) {
  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE(narrow(sheet.size));
    const Media_Geometry_Entry* portrait =
        find_row(media_source_roll, host_string(sheet.size) + HT("Roll Paper Portrait"));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->code, sheet.code);
    EXPECT_EQ(portrait->width, to_360ths(sheet.width, sheet.inches));
    EXPECT_EQ(portrait->length, to_360ths(sheet.length, sheet.inches));
    // Save-roll and manual-feed rows of a sheet have no orientation suffix, yet they must match
    // the portrait roll row.
    for (const auto& [source, suffix] : {std::pair{media_source_save_roll, HT("Save Roll Paper")},
                                         std::pair{media_source_manual_feed, HT("Manual Feed")}}) {
      const Media_Geometry_Entry* row = find_row(source, host_string(sheet.size) + suffix);
      ASSERT_NE(row, nullptr) << narrow(suffix);
      EXPECT_EQ(row->code, portrait->code) << narrow(suffix);
      EXPECT_EQ(row->width, portrait->width) << narrow(suffix);
      EXPECT_EQ(row->length, portrait->length) << narrow(suffix);
    }
  }
}

TEST(MediaGeometry, PrintableSizesFollowTheMediaSource) {
  struct Rule {
    Media_Source_Kind source;
    std::int32_t width_change, length_change;
  };
  // A row's printable size is its paper size plus the change for its source. A roll row 8640 wide
  // prints 8556, while borderless paper prints 84 wider than the paper.
  constexpr Rule rules[] = {{media_source_roll, -84, -84},
                            {media_source_save_roll, -84, 0},
                            {media_source_borderless_roll, 84, 0},
                            {media_source_manual_feed, -84, -240}};
  for (const Rule& rule : rules) {
    // The margins a size that the user set takes its paper from are the same.
    const Paper_Margins* margins = paper_margins(rule.source);
    ASSERT_NE(margins, nullptr);
    EXPECT_EQ(margins->across, -rule.width_change);
    EXPECT_EQ(margins->along, -rule.length_change);
    for (const Media_Geometry_Entry* row : rows_of(Model_Class::wide, rule.source)) {
      // The user-defined row is all zeros, so it would break the margin arithmetic.
      if (is_user_defined(*row)) continue;
      SCOPED_TRACE(narrow(display_name(*row)));
      EXPECT_EQ(row->printable_width, row->width + rule.width_change);
      EXPECT_EQ(row->printable_length, row->length + rule.length_change);
    }
  }
}

TEST(MediaGeometry, MediaSourcesOutsideTheTablesHaveNoRow) {
  for (const std::int32_t source : {-1, media_source_count}) {
    EXPECT_EQ(paper_margins(source), nullptr) << source;
    EXPECT_EQ(media_source_engine_entry(source), nullptr) << source;
  }
}

TEST(MediaGeometry, LandscapeRowsSwapTheirPortraitRow) {
  int landscapes = 0;
  for (const Media_Geometry_Entry* row : rows_of(Model_Class::wide, media_source_roll)) {
    host_string name(display_name(*row));
    // Only roll rows whose names end in "Landscape" are checked here.
    if (!name.ends_with(HT("Landscape"))) continue;
    ++landscapes;
    SCOPED_TRACE(narrow(name));
    const Media_Geometry_Entry* portrait =
        find_row(media_source_roll, name.replace(name.size() - 9, 9, HT("Portrait")));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(row->code, 256);
    EXPECT_EQ(row->width, portrait->length);
    EXPECT_EQ(row->length, portrait->width);
    EXPECT_EQ(row->printable_width, portrait->printable_length);
    EXPECT_EQ(row->printable_length, portrait->printable_width);
  }
  // Counting the landscape rows makes sure the loop checked them all and did not silently skip
  // any.
  EXPECT_EQ(landscapes, 12);
}

// Borderless paper is the roll paper of the same sheet and orientation, 28 longer.
TEST(MediaGeometry, BorderlessRowsLengthenTheirRollRow) {
  for (const Media_Geometry_Entry* row : rows_of(Model_Class::wide, media_source_borderless_roll)) {
    if (is_user_defined(*row)) continue;
    host_string name(display_name(*row));
    SCOPED_TRACE(narrow(name));
    const Media_Geometry_Entry* roll =
        find_row(media_source_roll, name.replace(name.find(HT("Borderless")), 10, HT("Paper")));
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(row->code, 256);
    EXPECT_EQ(row->width, roll->width);
    EXPECT_EQ(row->length, roll->length + 28);
    // The printable width is measured from the roll row's paper width, matching the +84 borderless
    // rule above.
    EXPECT_EQ(row->printable_width, roll->width + 84);
  }
}

TEST(MediaGeometry, EverySubTableEndsWithTheUserDefinedRow) {
  struct Case {
    Model_Class model_class;
    Media_Source_Kind source;
    std::int32_t rows;
  };
  constexpr Case cases[] = {
      {Model_Class::narrow, media_source_roll, 20},
      {Model_Class::narrow, media_source_save_roll, 12},
      {Model_Class::narrow, media_source_borderless_roll, 7},
      {Model_Class::narrow, media_source_manual_feed, 12},
      {Model_Class::wide, media_source_roll, 27},
      {Model_Class::wide, media_source_save_roll, 15},
      {Model_Class::wide, media_source_borderless_roll, 10},
      {Model_Class::wide, media_source_manual_feed, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "class " << static_cast<int>(c.model_class) << " source " << c.source);
    ASSERT_EQ(media_geometry_row_count(c.model_class, c.source), c.rows);
    const std::vector<const Media_Geometry_Entry*> rows = rows_of(c.model_class, c.source);
    const Media_Geometry_Entry& last = *rows.back();
    EXPECT_TRUE(is_user_defined(last));
    EXPECT_EQ(last.code, 256);
    // The bitwise OR is zero only when all four values are zero.
    EXPECT_EQ(last.width | last.length | last.printable_width | last.printable_length, 0);
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
      EXPECT_FALSE(is_user_defined(*rows[row])) << "row " << row;
    }
  }
}

// The narrow class takes paper up to 24 inches (8640) wide: its sub-tables are exactly the wide
// class's rows of that width, the same rows in the same order.
TEST(MediaGeometry, NarrowClassIsTheWideClassUpTo24Inches) {
  for (Media_Source_Kind source : all_sources) {
    SCOPED_TRACE(testing::Message() << "source " << source);
    std::vector<const Media_Geometry_Entry*> expected;
    for (const Media_Geometry_Entry* row : rows_of(Model_Class::wide, source)) {
      // 8640 is 24 x 360. Pointer equality requires the narrow class to reuse the very same row
      // objects, not copies of them.
      if (row->width <= 8640) expected.push_back(row);
    }
    EXPECT_EQ(rows_of(Model_Class::narrow, source), expected);
  }
}

TEST(MediaGeometry, RowsThatDifferBetweenTheClasses) {
  // Index 8 is where the classes part. The wide roll table has A0 Portrait there, which is wider
  // than 8640, so the narrow table has the next row, ANSI B Landscape.
  const Media_Geometry_Entry* wide = media_geometry_row(Model_Class::wide, media_source_roll, 8);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(display_name(*wide), HT("A0 Roll Paper Portrait"));
  EXPECT_EQ(wide->code, 605);
  EXPECT_EQ(wide->width, 11920);
  EXPECT_EQ(wide->length, 16852);
  const Media_Geometry_Entry* narrow_row =
      media_geometry_row(Model_Class::narrow, media_source_roll, 8);
  ASSERT_NE(narrow_row, nullptr);
  EXPECT_EQ(display_name(*narrow_row), HT("ANSI B Roll Paper Landscape"));
}

// Uses the overload that takes a device id. Ids 0 and 1 act as the narrow class and 2 and 3 as the
// wide class, as the row counts of the cases show. Any id, source or row out of range must give
// null.
TEST(MediaGeometry, LookupStaysInsideItsTable) {
  struct Case {
    std::int32_t device_id, source, row;
    const host_char* name;  // null: no row
  };
  constexpr Case cases[] = {
      {0, 0, 0, HT("A4 Roll Paper Portrait")},
      {1, 0, 19, HT("UserDefined")},
      {2, 3, 14, HT("UserDefined")},
      {3, 2, 8, HT("ARCH E Roll Borderless Portrait")},
      {1, 0, 20, nullptr},  // a wide-class index on the narrow class
      {2, 0, 27, nullptr},
      {2, 2, 10, nullptr},  // a roll index on borderless paper
      {2, 0, -1, nullptr},
      {2, -1, 0, nullptr},
      {2, 4, 0, nullptr},
      {-1, 0, 0, nullptr},
      {4, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.device_id << ", " << c.source << ", " << c.row);
    const Media_Geometry_Entry* row = media_geometry_row(c.device_id, c.source, c.row);
    if (c.name == nullptr) {
      EXPECT_EQ(row, nullptr);
    } else {
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(display_name(*row), c.name);
    }
  }
}

}  // namespace
}  // namespace lindram::tables
