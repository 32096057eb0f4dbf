#include "tables/media_identifiers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/release/host_text.h"
#include "tables/media_geometry.h"
#include "tables/user_defined_media.h"

namespace lindram::tables {
namespace {

constexpr Model_Class both_classes[] = {Model_Class::narrow, Model_Class::wide};
constexpr Media_Source_Kind all_sources[] = {media_source_roll, media_source_save_roll,
                                             media_source_borderless_roll,
                                             media_source_manual_feed};

std::string narrow(host_string_view text) { return std::string(text.begin(), text.end()); }

// In the English build position k names row k of the geometry sub-table of the same class and
// source by its display name with "_" for every blank; the last position is "UserDefined".
TEST(MediaIdentifiers, EnglishIdentifiersAreTheDisplayNames) {
  for (Model_Class model_class : both_classes) {
    for (Media_Source_Kind source : all_sources) {
      SCOPED_TRACE(testing::Message()
                   << "class " << static_cast<int>(model_class) << " source " << source);
      const Media_Identifier_List list = media_identifiers(model_class, source);
      ASSERT_EQ(static_cast<std::int32_t>(list.size()),
                media_geometry_row_count(model_class, source));
      for (std::size_t position = 0; position < list.size(); ++position) {
        host_string expected(display_name(
            *media_geometry_row(model_class, source, static_cast<std::int32_t>(position))));
        for (host_char& c : expected) {
          if (c == HT(' ')) c = HT('_');
        }
        EXPECT_EQ(narrow(list[position]), narrow(expected)) << "position " << position;
      }
      EXPECT_EQ(list[list.size() - 1], user_defined_media_name);
    }
  }
}

// Matching is by beginning, so an identifier that began another would hide it.
TEST(MediaIdentifiers, NoIdentifierBeginsAnother) {
  for (Model_Class model_class : both_classes) {
    for (Media_Source_Kind source : all_sources) {
      const Media_Identifier_List list = media_identifiers(model_class, source);
      for (std::size_t a = 0; a < list.size(); ++a) {
        for (std::size_t b = 0; b < list.size(); ++b) {
          EXPECT_TRUE(a == b || !list[b].starts_with(list[a]))
              << narrow(list[a]) << " begins " << narrow(list[b]);
        }
      }
    }
  }
}

TEST(MediaIdentifiers, MatchByBeginningOfTheName) {
  struct Case {
    std::int32_t device_id, source;
    const host_char* media_name;
    std::int32_t position;  // -1: no match
  };
  constexpr Case cases[] = {
      {3, 2, HT("ARCH_E_Roll_Borderless_Portrait"), 8},
      {1, 2, HT("ARCH_E_Roll_Borderless_Portrait"), -1},  // the narrow class lacks it
      {0, 0, HT("A0_Roll_Paper_Portrait"), -1},
      {2, 0, HT("A0_Roll_Paper_Portrait"), 8},
      {0, 0, HT("ANSI_B_Roll_Paper_Landscape"), 8},
      {2, 1, HT("A3_Save_Roll_Paper (297.00 x 420.00 MM)"), 1},
      {2, 1, HT("A3_Save_Roll"), -1},            // a strict beginning of an identifier
      {2, 0, HT("a4_roll_paper_portrait"), -1},  // case counts
      {2, 0, HT("A4_Save_Roll_Paper"), -1},      // another source's identifier
      {2, 0, HT(""), -1},
      {0, 0, HT("UserDefined"), 19},
      {3, 3, HT("UserDefined_1"), 14},
      {2, 0, HT("User-1"), -1},  // the device turns it into UserDefined first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.device_id << ", " << c.source << ", " << narrow(c.media_name));
    const std::optional<std::int32_t> position =
        media_identifiers(c.device_id, c.source).match(c.media_name);
    EXPECT_EQ(position.value_or(-1), c.position);
  }
}

TEST(MediaIdentifiers, NoListOutsideTheTables) {
  for (const auto& [device_id, source] :
       {std::pair{-1, 0}, std::pair{4, 0}, std::pair{2, -1}, std::pair{2, 4}}) {
    const Media_Identifier_List list = media_identifiers(device_id, source);
    EXPECT_TRUE(list.empty()) << device_id << ", " << source;
    EXPECT_FALSE(list.match(HT("UserDefined")).has_value());
  }
}

}  // namespace
}  // namespace lindram::tables
