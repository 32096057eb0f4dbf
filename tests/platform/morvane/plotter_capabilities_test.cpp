/*
 * Tests media, resolution and colour, and whole-plotter capabilities: lookups by name and index
 * across sources, falling back on a default description, deep copies made by clone and by the
 * setters, and allocation failures injected part-way through a copy. Each test runs under NoLeaks,
 * so any host object left by a copy, including one that failed, fails the test at teardown, and
 * the failure hook is disarmed afterwards.
 */
#include "platform/morvane/zr_std_plotter_capabilities.h"

#include <gtest/gtest.h>

#include <memory>

#include "no_leaks.h"
#include "platform/corra/testing.h"
#include "platform/corra/zr_error.h"
#include "platform/release/host_text.h"

namespace {

using PlotterCapabilities = NoLeaks;

// The height is twice the width, and the printable bounds are 3 in from each end of the width and
// 5 in from each end of the height; for width 600 that gives {3, 597, 5, 1195}.
ZR_Media_Size media_size(const host_char* name, float width, bool user_defined = false) {
  ZR_Media_Size size(name, name, HT("metric"));
  size.set_size(width, 2 * width);
  size.set_printable_bounds({3.0f, width - 3.0f, 5.0f, 2 * width - 5.0f});
  size.set_user_defined(user_defined);
  return size;
}

// Two sources sharing a size name, two descriptions with a default.
ZR_Media_Capabilities media() {
  // The "A1" name is in both sources with different widths (594 and 600), so a search across
  // sources shows which source it reads first.
  ZR_Media_Capabilities caps;
  ZR_Media_Source roll(HT("P0"), HT("Roll Paper"));
  roll.add_media_size(media_size(HT("A1"), 594.0f));
  roll.add_media_size(media_size(HT("User"), 914.0f, true));
  ZR_Media_Source sheet(HT("P3"), HT("Cut Sheet"));
  sheet.add_media_size(media_size(HT("A3"), 297.0f));
  sheet.add_media_size(media_size(HT("A1"), 600.0f));
  caps.add_media_source(roll);
  caps.add_media_source(sheet);
  caps.add_media_description(ZR_Media_Description(HT("imperial"), false));
  // The second argument makes "metric" the default; it is the second description added, which is
  // why the clone test expects its default at index 1.
  caps.add_media_description(ZR_Media_Description(HT("metric"), true), true);
  return caps;
}

// Searching across sources finds "A1" in the roll (594), not the sheet (600), so the sources are
// searched in the order they were added. An unknown name or a null name finds nothing.
TEST_F(PlotterCapabilities, MediaSizesAreFoundAcrossSourcesInOrder) {
  const ZR_Media_Capabilities caps = media();
  struct Case {
    const host_char* name;
    float width;  // 0: not found
  };
  for (const Case& c : {Case{HT("A1"), 594.0f}, Case{HT("A3"), 297.0f}, Case{HT("User"), 914.0f},
                        Case{HT("A0"), 0.0f}, Case{nullptr, 0.0f}}) {
    const auto size = caps.find_media_size(c.name);
    EXPECT_EQ(static_cast<bool>(size), c.width != 0.0f);
    if (size) {
      EXPECT_EQ(size->get_width(), c.width);
    }
  }
  const auto sheet = caps.find_media_source(HT("P3"));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->find_media_size(HT("A1"))->get_width(), 600.0f);
  // Index 1 of the sheet is its 600-wide "A1", so the bounds are 3, 600 - 3, 5 and 1200 - 5.
  EXPECT_EQ(sheet->get_media_size(1)->get_printable_bounds(),
            (ZR_Printable_Bounds{3.0f, 597.0f, 5.0f, 1195.0f}));
  // Index 2 is one past the sheet's two sizes, and -1 is below the first source; both give an
  // empty result.
  EXPECT_FALSE(sheet->get_media_size(2));
  EXPECT_FALSE(caps.get_media_source(-1));
  EXPECT_TRUE(caps.find_media_size(HT("User"))->is_user_defined());
}

TEST_F(PlotterCapabilities, DescriptionSearchFallsBackOnTheDefault) {
  const ZR_Media_Capabilities caps = media();
  const auto& descriptions = caps.get_media_descriptions();
  EXPECT_FALSE(descriptions.find(HT("imperial"))->get_units_flag());
  EXPECT_TRUE(descriptions.find(HT("metric"))->get_units_flag());
  // Matching is case-sensitive, so "Metric" matches nothing and the search returns the default,
  // "metric".
  EXPECT_EQ(descriptions.find(HT("Metric")), descriptions.get_default());  // exact match only

  ZR_Media_Capabilities no_default;
  no_default.add_media_description(ZR_Media_Description(HT("metric"), true));
  // With no default set, an unknown name gives an empty result.
  EXPECT_FALSE(no_default.get_media_descriptions().find(HT("other")));
}

TEST_F(PlotterCapabilities, CopyOfMediaHasItsOwnDefaultDescription) {
  const ZR_Media_Capabilities original = media();
  std::unique_ptr<ZR_Media_Capabilities> copy(original.clone());
  ASSERT_NE(copy, nullptr);
  const auto copied_default = copy->get_media_descriptions().get_default();
  ASSERT_TRUE(copied_default);
  // The clone's default must be its own copy, not the original's object.
  EXPECT_NE(copied_default.get(), original.get_media_descriptions().get_default().get());
  EXPECT_EQ(copied_default, copy->get_media_descriptions().at(1));

  // find_media_size on a const object still returns a size that can be changed; the change must
  // not reach the clone.
  original.find_media_size(HT("A3"))->set_size(1.0f, 1.0f);
  EXPECT_EQ(copy->find_media_size(HT("A3"))->get_width(), 297.0f);
}

TEST_F(PlotterCapabilities, ResColorMemEntries) {
  ZR_ResColorMem_Capabilities caps;
  ZR_ResColorMem fine;
  fine.set_caption(HT("720 dpi colour"));
  fine.add_resolution(720.0f, 720.0f);
  fine.add_resolution(360.0f, 720.0f);
  fine.set_depth(256);
  fine.set_color_system(ZR_COLOR_RGB);
  caps.add_entry(fine);
  ZR_ResColorMem mono;
  mono.set_depth(-2);
  mono.set_color_system(ZR_COLOR_BITONAL);
  caps.add_entry(mono);

  ASSERT_EQ(caps.get_entry_count(), 2);
  EXPECT_FALSE(caps.get_entry(2));
  EXPECT_FALSE(caps.get_entry(-1));
  EXPECT_EQ(caps.get_entry(1)->get_color_system(), ZR_COLOR_BITONAL);
  float x = -1.0f;
  float y = -1.0f;
  // Resolutions are numbered in the order added, so index 1 is the second pair, (360, 720).
  EXPECT_TRUE(caps.get_entry(0)->get_resolution(1, x, y));
  EXPECT_EQ(x, 360.0f);
  EXPECT_EQ(y, 720.0f);
  EXPECT_FALSE(caps.get_entry(0)->get_resolution(2, x, y));
  // A failed lookup at index 2 leaves x as it was after the previous call.
  EXPECT_EQ(x, 360.0f);
  // An entry with no resolution added returns a value-initialized ZR_Resolution.
  EXPECT_EQ(caps.get_entry(1)->get_resolution(), ZR_Resolution{});
}

TEST_F(PlotterCapabilities, NewCapabilitiesHaveNoParts) {
  const ZR_Std_Plotter_Capabilities caps;
  EXPECT_FALSE(caps.get_media_capabilities());
  EXPECT_FALSE(caps.get_io_capabilities());
  EXPECT_FALSE(caps.get_phys_pen_capabilities());
  EXPECT_FALSE(caps.get_raster_capabilities());
  EXPECT_FALSE(caps.get_linetype_capabilities());
  EXPECT_FALSE(caps.get_res_color_mem_capabilities());
  EXPECT_FALSE(caps.get_init_term_capabilities());
  EXPECT_FALSE(caps.get_custom_capabilities());
}

// The setters keep their own copies: every object passed in is destroyed at the end of the block,
// yet the capabilities still hold each part. Later changes to the original must not reach the
// clone.
TEST_F(PlotterCapabilities, SettersKeepCopiesAndCloneIsIndependent) {
  ZR_Std_Plotter_Capabilities caps;
  {
    auto io = std::make_unique<ZR_Plotter_IO_Capabilities>();
    io->add_io_entry(1, 2);
    caps.set_io_capabilities(io.get());
    const ZR_Media_Capabilities sizes = media();
    caps.set_media_capabilities(&sizes);
    ZR_Pen_Capabilities pens;
    caps.set_phys_pen_capabilities(&pens);
  }  // everything handed over is gone
  ASSERT_TRUE(caps.get_io_capabilities());
  EXPECT_TRUE(caps.get_io_capabilities()->has_io_entry(1, 2));
  EXPECT_TRUE(caps.get_media_capabilities()->find_media_size(HT("A3")));
  EXPECT_TRUE(caps.get_phys_pen_capabilities());

  std::unique_ptr<ZR_Plotter_Capabilities> copy(caps.clone());
  ASSERT_NE(copy, nullptr);
  caps.get_io_capabilities()->add_io_entry(5, 4);
  // Clearing a part with nullptr on the original leaves the clone's pen part in place.
  caps.set_phys_pen_capabilities(nullptr);

  EXPECT_TRUE(caps.get_io_capabilities()->has_io_entry(5, 4));
  EXPECT_FALSE(copy->get_io_capabilities()->has_io_entry(5, 4));
  EXPECT_EQ(copy->get_io_capabilities()->get_io_entries().size(), 1u);
  EXPECT_TRUE(copy->get_phys_pen_capabilities());
  EXPECT_FALSE(copy->get_raster_capabilities());
}

TEST_F(PlotterCapabilities, SetterThatCannotCopyThrowsAndKeepsThePart) {
  ZR_Std_Plotter_Capabilities caps;
  ZR_Plotter_IO_Capabilities first;
  first.add_io_entry(1, 1);
  caps.set_io_capabilities(&first);
  ZR_Plotter_IO_Capabilities second;

  // The first allocation in the setter fails, so the setter throws and the part it held before
  // stays.
  corra::testing::fail_object_allocation(1);
  EXPECT_THROW(caps.set_io_capabilities(&second), ZR_Error);
  EXPECT_TRUE(caps.get_io_capabilities()->has_io_entry(1, 1));
}

TEST_F(PlotterCapabilities, CloneFailingDeepInsideIsNullAndLeavesNothing) {
  ZR_Std_Plotter_Capabilities caps;
  const ZR_Media_Capabilities sizes = media();
  caps.set_media_capabilities(&sizes);
  // The capabilities, the media, a source and one of its sizes.
  for (int nth : {1, 2, 3, 4}) {
    SCOPED_TRACE(nth);
    corra::testing::fail_object_allocation(nth);
    EXPECT_EQ(caps.clone(), nullptr);
  }
}

}  // namespace
