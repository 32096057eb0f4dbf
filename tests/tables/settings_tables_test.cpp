/*
 * Checks the lookups over the settings tables: custom item keys and their per-resolution forms,
 * paper type lists, option lists and per-paper default settings. The paper type and option lists
 * end in a row with an empty name. That row is returned by index but not counted, and indexes
 * below 0 or past it give an empty result. Per-paper defaults instead cover a fixed number of
 * slots, with null outside them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "platform/release/host_text.h"
#include "tables/custom_item_keys.h"
#include "tables/option_lists.h"
#include "tables/paper_type_lists.h"
#include "tables/per_paper_defaults.h"

namespace lindram::tables {
namespace {

// Lookup is exact and case-sensitive. Only the stored plain keys and the _360 and _720 forms of
// per-resolution stems are found, so a bare stem, another suffix, a suffix on a plain key, a
// lowercase spelling and the empty key all miss.
TEST(CustomItemKeys, StoredKeysAreFoundWithTheirKindAndStemsAreNot) {
  struct Case {
    host_string_view key;
    bool found;
    Custom_Item_Kind kind;
  };
  const Case cases[] = {
      {HT("RASTER_RGB_Back_Color"), true, Custom_Item_Kind::Long},
      {HT("RASTER_Draw2Black"), true, Custom_Item_Kind::Boolean},
      {HT("RASTER_ConvertColor3"), true, Custom_Item_Kind::Boolean},
      {HT("CartrigeOpt"), true, Custom_Item_Kind::Long},
      {HT("GammaMode_360"), true, Custom_Item_Kind::Long},
      {HT("PageDryingTime_720"), true, Custom_Item_Kind::Long},
      {HT("GammaMode"), false, {}},  // a stem is never stored
      {HT("GammaMode_600"), false, {}},
      {HT("CartrigeOpt_360"), false, {}},  // plain keys have no resolution
      {HT("cartrigeopt"), false, {}},
      {HT(""), false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key.begin(), c.key.end()));
    // The ASSERT stops on a mismatch, so kind is read only from a found row; the {} kinds of the
    // missing cases are never compared.
    const Custom_Item_Key* row = find_custom_item_key(c.key);
    ASSERT_EQ(row != nullptr, c.found);
    if (row != nullptr) {
      EXPECT_EQ(row->kind, c.kind);
    }
  }
}

// per_resolution_key builds stem + "_360" or stem + "_720" for per-resolution rows and returns an
// empty view for plain rows and unknown stems. Looking up a built key leads back to the stem's own
// row, checked by address.
TEST(CustomItemKeys, EveryPerResolutionStemGivesBothSuffixedKeys) {
  std::size_t plain = 0, per_resolution = 0;
  for (const auto& row : custom_item_keys()) {
    if (!row.per_resolution()) {
      ++plain;
      EXPECT_TRUE(per_resolution_key(row.key, Key_Resolution::dpi360).empty());
      continue;
    }
    ++per_resolution;
    const auto k360 = per_resolution_key(row.key, Key_Resolution::dpi360);
    const auto k720 = per_resolution_key(row.key, Key_Resolution::dpi720);
    EXPECT_EQ(host_string(k360), host_string(row.key) + HT("_360"));
    EXPECT_EQ(host_string(k720), host_string(row.key) + HT("_720"));
    EXPECT_EQ(k720.data()[k720.size()], HT('\0'));  // handed to the host as a text
    EXPECT_EQ(find_custom_item_key(k720), &row);
  }
  // The key table holds 31 rows: 20 plain keys and 11 per-resolution stems.
  EXPECT_EQ(plain, 20u);
  EXPECT_EQ(per_resolution, 11u);
  EXPECT_TRUE(per_resolution_key(HT("NoSuchStem"), Key_Resolution::dpi720).empty());
}

// paper_type_count counts the rows before the terminator, yet the terminator is still returned at
// index count. Anything past it, or below 0, gives an empty result. The pk lists hold only the
// terminator.
TEST(PaperTypeLists, RowsUpToTheEmptyNameAndNothingBeyond) {
  struct Case {
    Paper_List list;
    std::size_t count;
  };
  for (const Case c : {Case{Paper_List::mk_color, 10}, Case{Paper_List::mk_mono, 6},
                       Case{Paper_List::pk_color, 0}, Case{Paper_List::pk_mono, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.list));
    EXPECT_EQ(paper_type_count(c.list), c.count);
    const auto count = static_cast<std::int32_t>(c.count);
    for (std::int32_t row = 0; row < count; ++row) {
      const auto entry = paper_type_row(c.list, row);
      ASSERT_TRUE(entry);
      EXPECT_FALSE(entry->name.empty());
      EXPECT_LT(entry->name.size(), 60u);
      EXPECT_EQ(entry->flag, 0);
    }
    const auto end = paper_type_row(c.list, count);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->name.empty());
    EXPECT_FALSE(paper_type_row(c.list, count + 1));
    EXPECT_FALSE(paper_type_row(c.list, -1));
  }
}

TEST(PaperTypeLists, MonochromeListRepeatsTheFirstSixColourPapers) {
  EXPECT_EQ(paper_type_row(Paper_List::mk_color, 0)->name, HT("Plain Media (line drawing)"));
  EXPECT_EQ(paper_type_row(Paper_List::mk_color, 9)->name, HT("Photo Media B (semigloss, 170)"));
  for (std::int32_t row = 0; row < 6; ++row)
    EXPECT_EQ(paper_type_row(Paper_List::mk_mono, row)->name,
              paper_type_row(Paper_List::mk_color, row)->name);
  // In these two cases, 0 with false selects the mk monochrome list and -3 with true selects the
  // pk colour list.
  EXPECT_EQ(paper_list_for(0, false), Paper_List::mk_mono);
  EXPECT_EQ(paper_list_for(-3, true), Paper_List::pk_color);
}

TEST(OptionLists, NamesAndValuesOfEveryRow) {
  struct Case {
    Option_List list;
    std::int32_t row;
    host_string_view name;
    std::int32_t value;
  };
  const Case cases[] = {
      {Option_List::gamma, 0, HT("1.8"), 180},
      {Option_List::gamma, 1, HT("2.2"), 220},
      {Option_List::mono_gamma, 0, HT("1.6"), 160},
      {Option_List::mono_gamma, 4, HT("2.4"), 240},
      {Option_List::color_mode, 0, HT("TARVO Standard (sRGB)"), 0},
      {Option_List::color_mode, 1, HT("Presentation Colors"), 12},
      {Option_List::roll_tension, 3, HT("Extra High"), 3},
      {Option_List::platen_gap, 0, HT("Auto"), 0},
      {Option_List::platen_gap, 4, HT("Narrow"), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.list) << " row " << c.row);
    const auto entry = option_row(c.list, c.row);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, c.name);
    EXPECT_EQ(entry->value, c.value);
    EXPECT_EQ(option_value(c.list, c.row), c.value);
  }
}

// At the terminator the two lookups differ: option_row returns the empty-named row, but
// option_value gives no value there. So a stored index equal to the count has no value, just like
// -1.
TEST(OptionLists, StoredIndexOutsideTheListHasNoValue) {
  const std::array<std::pair<Option_List, std::size_t>, 5> counts{{
      {Option_List::gamma, 2},
      {Option_List::mono_gamma, 5},
      {Option_List::color_mode, 2},
      {Option_List::roll_tension, 4},
      {Option_List::platen_gap, 5},
  }};
  for (const auto& [list, count] : counts) {
    SCOPED_TRACE(static_cast<int>(list));
    EXPECT_EQ(option_count(list), count);
    const auto end = static_cast<std::int32_t>(count);
    EXPECT_TRUE(option_row(list, end)->name.empty());
    EXPECT_FALSE(option_value(list, end));
    EXPECT_FALSE(option_value(list, -1));
    EXPECT_FALSE(option_row(list, end + 1));
  }
}

TEST(PerPaperDefaults, FilledMkRowsAndZeroRowsElsewhere) {
  const std::array<std::int32_t, 10> thickness{1, 1, 1, 2, 2, 1, 3, 3, 2, 2};
  // First slot of each mk block and its number of papers; every other slot is zero.
  const std::array<std::pair<std::int32_t, std::int32_t>, 4> blocks{
      {{0, 10}, {20, 10}, {40, 6}, {60, 6}}};
  // filled marks the slots the block loop has checked, so the second loop requires the zero
  // default on exactly the rest.
  std::array<bool, per_paper_slot_count> filled{};
  for (const auto& [first, papers] : blocks) {
    for (std::int32_t p = 0; p < papers; ++p) {
      SCOPED_TRACE(first + p);
      filled[static_cast<std::size_t>(first + p)] = true;
      // Only the eighth field and the last one vary. The eighth comes from thickness by the
      // paper's position; for example, slot 43 is paper 3 and takes 2. The last field is 14 for
      // paper 1 of each block and 0 otherwise.
      const Per_Paper_Settings expected{
          1, 1, 0, 0, 0, 0, 0, thickness[static_cast<std::size_t>(p)], 0, 3, p == 1 ? 14 : 0};
      ASSERT_NE(per_paper_defaults(first + p), nullptr);
      EXPECT_EQ(*per_paper_defaults(first + p), expected);
    }
  }
  for (std::int32_t slot = 0; slot < per_paper_slot_count; ++slot) {
    if (filled[static_cast<std::size_t>(slot)]) continue;
    SCOPED_TRACE(slot);
    // Unfilled slots must equal a value-initialized Per_Paper_Settings, so any non-zero field
    // there fails.
    EXPECT_EQ(*per_paper_defaults(slot), Per_Paper_Settings{});
  }
  EXPECT_EQ(per_paper_defaults(-1), nullptr);
  EXPECT_EQ(per_paper_defaults(per_paper_slot_count), nullptr);
}

}  // namespace
}  // namespace lindram::tables
