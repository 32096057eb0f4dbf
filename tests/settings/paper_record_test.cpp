/*
 * Tests the text form of a paper record: eleven tagged integers written by FormatPaperRecord and
 * read back by ParsePaperRecord. Formatting puts the tags in a fixed record order, and the span
 * form writes nothing when there is no room for the terminator. Parsing finds each tag anywhere in
 * the text and reads a leading signed number from its content. It returns 0 at the first
 * unreadable tag in record order, keeping the fields already read.
 */
#include "settings/paper_record.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace lindram::settings {
namespace {

// The defaults row 0 record, 236 characters long.
constexpr std::string_view first_default_record =
    "<gamma>1</gamma><bothway>1</bothway><inkdensity>0</inkdensity><delaytime>0</delaytime>"
    "<feedoffset>0</feedoffset><vacuum>0</vacuum><rolltension>0</rolltension>"
    "<paperthick>1</paperthick><gap>0</gap><mono>3</mono><pagedrying>0</pagedrying>";

TEST(FormatPaperRecord, WritesTheElevenTagsInRecordOrder) {
  EXPECT_EQ(FormatPaperRecord(Per_Paper_Settings{1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 0}),
            first_default_record);
  EXPECT_EQ(first_default_record.size(), 236u);
}

TEST(FormatPaperRecord, RoundTripsEveryThirtyTwoBitValue) {
  constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
  constexpr auto highest = std::numeric_limits<std::int32_t>::max();
  // Both ends of int32 survive the round trip, and values beyond the dialog's ranges, such as 500,
  // are not clamped.
  const Per_Paper_Settings values{lowest, highest, -70, 500, 0, -1, 1, 15, 4, 2, 60};
  const std::string line = FormatPaperRecord(values);
  EXPECT_NE(line.find("<gamma>-2147483648</gamma>"), std::string::npos);
  Per_Paper_Settings read{};
  EXPECT_EQ(ParsePaperRecord(line, read), 1);
  EXPECT_EQ(read, values);
}

TEST(FormatPaperRecord, IntoABufferTooSmallWritesNothing) {
  const Per_Paper_Settings values{};
  const std::size_t length = FormatPaperRecord(values).size();
  std::array<char, 1024> big{};
  EXPECT_EQ(FormatPaperRecord(big, values), length);
  EXPECT_EQ(std::string_view(big.data()), FormatPaperRecord(values));

  // Exactly the record's length leaves no byte for the terminator, so 0 is returned and the string
  // stays all '#'.
  std::string small(length, '#');  // no room for the terminator
  EXPECT_EQ(FormatPaperRecord(std::span<char>(small), values), 0u);
  EXPECT_EQ(small, std::string(length, '#'));
}

TEST(ParsePaperRecord, TagsInAnyOrderWithOtherTextBetween) {
  const std::string record =
      "\n  <pagedrying>14</pagedrying> note <mono>3</mono>\n<gap>0</gap><paperthick>2</paperthick>"
      "<rolltension>0</rolltension><vacuum>-4</vacuum>\n\n<feedoffset> +7</feedoffset>"
      "<delaytime>-70x</delaytime><inkdensity>500</inkdensity><bothway>abc</bothway>"
      "<gamma>01</gamma>  ";
  Per_Paper_Settings values{};
  ASSERT_EQ(ParsePaperRecord(record, values), 1);
  // A leading space and plus are skipped in " +7", "-70x" stops at the letter, "abc" reads as 0
  // and "01" as 1.
  EXPECT_EQ(values, (Per_Paper_Settings{1, 0, 500, -70, 7, -4, 0, 2, 0, 3, 14}));
}

TEST(ParsePaperRecord, StopsAtTheFirstUnreadableTagKeepingTheRest) {
  struct Case {
    std::string_view name;
    std::string_view from;
    std::string_view to;
  };
  // Each damages the fifth tag (feedoffset) of the first default record.
  const Case cases[] = {
      {"missing tag", "<feedoffset>0</feedoffset>", ""},
      {"missing closing tag", "0</feedoffset>", "0"},
      {"value beyond 32 bits", "<feedoffset>0<", "<feedoffset>4294967296<"},
      {"value text of 100 characters", "<feedoffset>0<",
       "<feedoffset>                                                                               "
       "                    0<"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string record(first_default_record);
    record.replace(record.find(c.from), c.from.size(), c.to);
    Per_Paper_Settings values;
    // -9 marks the fields the parse must not reach.
    values.fill(-9);
    EXPECT_EQ(ParsePaperRecord(record, values), 0);
    // The four tags before feedoffset are read; feedoffset and all after it keep -9.
    EXPECT_EQ(values, (Per_Paper_Settings{1, 1, 0, 0, -9, -9, -9, -9, -9, -9, -9}));
  }
}

TEST(ParsePaperRecord, ValueTextOfNinetyNineCharactersIsRead) {
  std::string record(first_default_record);
  // 98 spaces and a digit make 99 characters of value text, one under the 100 that is refused
  // above.
  record.replace(record.find("<gap>0<"), 7, "<gap>" + std::string(98, ' ') + "4<");
  Per_Paper_Settings values{};
  ASSERT_EQ(ParsePaperRecord(record, values), 1);
  EXPECT_EQ(tables::at(values, tables::Paper_Setting::gap), 4);
}

}  // namespace
}  // namespace lindram::settings
