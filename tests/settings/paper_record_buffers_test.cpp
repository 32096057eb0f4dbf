/*
 * Tests how a paper index, resolution, ink kind and colour mode pick a record buffer and a row of
 * the per-paper defaults, and that storing and loading a record touch only that paper. The cases
 * show buffers only for ink kind 0 at exactly 360 or 720 dpi. Colour papers 0–9 map to buffers
 * 1–10 and monochrome papers 0–5 to buffers 11–16, each 8192 bytes. Before each record test,
 * ExtractAllPaperRecords fills the buffers from the default definition text.
 */
#include "settings/paper_record_buffers.h"

#include <gtest/gtest.h>

#include <climits>

#include "settings/definition_text_builder.h"
#include "settings/tag_scanner.h"
#include "tables/per_paper_defaults.h"

namespace lindram::settings {
namespace {

TEST(GetPaperRecordBuffer, OnlyMkPapersOfTheListAtExactly360Or720) {
  struct Case {
    std::string_view name;
    double resolution;
    int ink_kind;
    int paper_index;
    int color_mode;
    int paper;  // 0: no buffer
    Record_Resolution at;
  };
  using enum Record_Resolution;
  const Case cases[] = {
      {"colour paper 0 at 360", 360.0, 0, 0, 1, 1, dpi360},
      {"colour paper 9 at 720", 720.0, 0, 9, 1, 10, dpi720},
      {"monochrome paper 0 at 360", 360.0, 0, 0, 0, 11, dpi360},
      {"monochrome paper 5 at 720", 720.0, 0, 5, 0, 16, dpi720},
      {"colour mode is any non-zero", 720.0, 0, 5, 7, 6, dpi720},
      {"600 dpi", 600.0, 0, 0, 1, 0, dpi360},
      {"almost 720", 719.99, 0, 0, 1, 0, dpi360},
      {"pk ink set", 360.0, 1, 0, 1, 0, dpi360},
      {"pk ink set, any non-zero kind", 720.0, -1, 0, 0, 0, dpi360},
      {"monochrome paper 6", 360.0, 0, 6, 0, 0, dpi360},
      {"colour paper 10", 360.0, 0, 10, 1, 0, dpi360},
      {"negative paper", 360.0, 0, -1, 1, 0, dpi360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto buffer = GetPaperRecordBuffer(c.resolution, c.ink_kind, c.paper_index, c.color_mode);
    if (c.paper == 0) {
      EXPECT_TRUE(buffer.empty());
    } else {
      // Compares data pointers, so the call must return the very buffer that PaperRecordBuffer
      // gives, not a copy.
      EXPECT_EQ(buffer.data(), PaperRecordBuffer(c.paper, c.at).data());
      EXPECT_EQ(buffer.size(), 8192u);
    }
  }
  // Buffer numbers outside 1 through 16 give an empty buffer.
  EXPECT_TRUE(PaperRecordBuffer(0, Record_Resolution::dpi360).empty());
  EXPECT_TRUE(PaperRecordBuffer(17, Record_Resolution::dpi720).empty());
}

TEST(GetPaperSlot, RowOfThePerPaperDefaults) {
  struct Case {
    int paper_index;
    double resolution;
    int ink_kind;
    int color_mode;
    int slot;
  };
  const Case cases[] = {
      {0, 360.0, 0, 1, 0},
      {9, 720.0, 0, 1, 29},
      {3, 360.0, 2, 1, 13},
      {3, 720.0, 1, 1, 33},
      {0, 360.0, 0, 0, 40},
      {5, 720.0, 0, 0, 65},
      {0, 360.0, 1, 0, 46},
      {0, 720.0, 1, 0, 66},
      {9, 600.0, 0, 1, 9},
      {2, 600.0, 0, 0, 42},
      // A stored index may hold anything; near the ends of int the slot does not wrap round.
      {INT_MAX, 720.0, 1, 0, INT_MAX},
      {INT_MAX - 30, 720.0, 0, 1, INT_MAX - 10},
      {INT_MIN, 360.0, 0, 1, INT_MIN},
      {-1, 360.0, 0, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.paper_index << " at " << c.resolution << " ink "
                                    << c.ink_kind << " colour " << c.color_mode);
    EXPECT_EQ(GetPaperSlot(c.paper_index, c.resolution, c.ink_kind, c.color_mode), c.slot);
  }
  // Row 46 (monochrome, 360 dpi, ink kind 1) holds all-zero defaults.
  EXPECT_EQ(*tables::per_paper_defaults(GetPaperSlot(0, 360.0, 1, 0)), Per_Paper_Settings{});
}

TEST(PaperRecords, StoreAndLoadTheSelectedPaperOnly) {
  ExtractAllPaperRecords(MakeDefaultDefinitionText());
  const Per_Paper_Settings values{0, 0, -50, 50, 70, 4, 3, 15, 4, 4, 60};
  // StorePaperRecord takes the paper index first and the colour mode last, unlike
  // GetPaperRecordBuffer.
  ASSERT_TRUE(StorePaperRecord(2, 720.0, 0, values, 0));  // paper13 at 720 dpi
  EXPECT_EQ(TextIn(PaperRecordBuffer(13, Record_Resolution::dpi720)), FormatPaperRecord(values));

  Per_Paper_Settings read{};
  EXPECT_EQ(LoadPaperRecord(2, 720.0, 0, read, 0), 1);
  EXPECT_EQ(read, values);
  // The 360 dpi record of the same paper was not touched and still reads as defaults row 42.
  EXPECT_EQ(LoadPaperRecord(2, 360.0, 0, read, 0), 1);
  EXPECT_EQ(read, *tables::per_paper_defaults(42));
  // Colour paper 2 at 720 dpi reads its own record, defaults row 22.
  EXPECT_EQ(LoadPaperRecord(2, 720.0, 0, read, 1), 1);
  EXPECT_EQ(read, *tables::per_paper_defaults(22));
}

TEST(PaperRecords, WithoutABufferNothingIsStoredOrLoaded) {
  ExtractAllPaperRecords(MakeDefaultDefinitionText());
  const std::string before = MakeRewrittenDefinitionText();
  const Per_Paper_Settings values{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  // 600 dpi, a non-zero ink kind and monochrome paper 6 all have no buffer.
  EXPECT_FALSE(StorePaperRecord(0, 600.0, 0, values, 1));
  EXPECT_FALSE(StorePaperRecord(0, 360.0, 1, values, 1));
  EXPECT_FALSE(StorePaperRecord(6, 360.0, 0, values, 0));
  EXPECT_EQ(MakeRewrittenDefinitionText(), before);

  Per_Paper_Settings read = values;
  // Without a buffer, loading returns 0 and leaves read as it was.
  EXPECT_EQ(LoadPaperRecord(0, 600.0, 0, read, 1), 0);
  EXPECT_EQ(LoadPaperRecord(0, 360.0, 1, read, 0), 0);
  EXPECT_EQ(read, values);
}

}  // namespace
}  // namespace lindram::settings
