// The media source, media size, colour mode and copies that every page selects.
#include <gtest/gtest.h>

#include <string>

#include "host/host_text_utf8.h"
#include "platform/release/host_text.h"
#include "platform/win/text_encoding.h"
#include "tests/device/staged/host_error.h"
#include "tests/device/staged/staged_device.h"
#include "tests/support/page_image_fault.h"

namespace lindram::test {
namespace {

namespace page_image = lindram::device::page;

// Opens a device whose definition names the given source and size and model class, as no saved
// configuration could; a size the capability file lacks is added to it, so that the
// configuration can be established.
RASTER_Driver& open_with_media(StagedDevice& staged, std::int32_t device_id,
                               host_string_view source, host_string_view size) {
  staged.set_custom_item(HT("Device_ID"), ZR_Custom_Kind::Long, device_id);
  staged.add_media_size(HT("P0"), size, {0.0f, 100.0f, 0.0f, 100.0f});
  staged.set_media_names(source, size);
  return staged.open();
}

TEST(DeviceMedia, SourceAndSizeSelection) {
  constexpr std::int32_t kEarlier = 5;
  struct Case {
    std::int32_t device_id;
    host_string source;
    host_string size;
    std::int32_t media_source;
    std::int32_t size_index;
  };
  const Case cases[] = {
      {3, HT("P2"), HT("ARCH_E_Roll_Borderless_Portrait"), 2, 8},
      {0, HT("P1"), HT("A3_Save_Roll_Paper"), 1, 1},
      {2, HT("P1"), HT("A3_Save_Roll_Paper"), 1, 1},
      {0, HT("P1"), HT("A3_Save_Roll_Paper (297 x 420)"), 1, 1},
      {0, HT("P3"), HT("ARCH_D_Manual_Feed"), 3, 10},
      {2, HT("P3"), HT("ARCH_D_Manual_Feed"), 3, 12},
      {1, HT("P0"), HT("A4_Roll_Paper_Portrait"), 0, 0},
      {3, HT("P0"), HT("ARCH_E_Roll_Paper_Portrait"), 0, 25},
      // Source names are compared whole and case-sensitively; anything else is roll paper.
      {3, HT("p1"), HT("A2_Roll_Paper_Portrait"), 0, 4},
      {3, HT("P1 "), HT("A2_Roll_Paper_Portrait"), 0, 4},
      {3, HT(""), HT("A2_Roll_Paper_Portrait"), 0, 4},
      // "User-" and anything behind it is the user-defined size: the last of the list.
      {0, HT("P0"), HT("User-12"), 0, 19},
      {2, HT("P3"), HT("User-7"), 3, 14},
      {0, HT("P0"), HT("UserDefined (max. 610 mm)"), 0, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.device_id << " " << host::utf8_of(c.source) << " " << host::utf8_of(c.size));
    StagedDevice staged;
    RASTER_Driver& device = open_with_media(staged, c.device_id, c.source, c.size);
    device.m_media_size_index = kEarlier;
    staged.begin_page();
    EXPECT_EQ(device.m_media_source, c.media_source);
    EXPECT_EQ(device.m_media_size_index, c.size_index);
  }
}

// A size that no identifier of the model class and media source names is refused: the page ends
// before anything is made for it, with its page image let go, and the error names the size, the
// source and the model class. The next page, with a size the model has, prints.
TEST(DeviceMedia, ASizeTheModelLacksIsRefused) {
  struct Case {
    std::int32_t device_id;
    host_string source;
    host_string size;
  };
  const Case cases[] = {
      {1, HT("P2"), HT("ARCH_E_Roll_Borderless_Portrait")},  // a wide size on the narrow class
      {0, HT("P0"), HT("A0_Roll_Paper_Portrait")},
      {0, HT("P2"), HT("A4_Roll_Paper_Portrait")},  // a size of another media source
      {0, HT("P1"), HT("A3_Save_Roll")},            // a strict beginning of an identifier
      {0, HT("P0"), HT("user-12")},
      {0, HT("P0"), HT("User")},
      {4, HT("P0"), HT("A4_Roll_Paper_Portrait")},  // a Device_ID of no model class
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.device_id << " " << host::utf8_of(c.source) << " " << host::utf8_of(c.size));
    StagedDevice staged;
    RASTER_Driver& device = open_with_media(staged, c.device_id, c.source, c.size);
    const auto error = host_error_of([&] { staged.begin_page(); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->severe);
    EXPECT_EQ(error->number, 102);
    EXPECT_EQ(error->function, HT("RASTER_Driver::select_media_size"));
    const host_string model_class = c.device_id == 4   ? HT("4")
                                    : c.device_id == 1 ? HT("1")
                                                       : HT("0");
    EXPECT_EQ(error->detail, HT("model class ") + model_class + HT(" has no media size \"") +
                                 c.size + HT("\" on media source \"") + c.source + HT("\""));
    EXPECT_EQ(page_image::image(device.page()), nullptr);

    staged.set_custom_item(HT("Device_ID"), ZR_Custom_Kind::Long, 3);
    staged.set_media_names(HT("P0"), HT("ARCH_E_Roll_Paper_Portrait"));
    staged.session().set_up_device();
    staged.begin_page();
    EXPECT_EQ(device.m_media_size_index, 25);
  }
}

TEST(DeviceMedia, ColourModeFromTheConfiguredDepth) {
  struct Case {
    int depth;
    std::int32_t color_output;
  };
  const Case cases[] = {{4, 1}, {256, 1}, {2, 0}, {-2, 0}, {-4, 0}, {-256, 0}, {0, 0}, {16, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    StagedDevice staged;
    staged.set_configured_depth(c.depth);
    RASTER_Driver& device = staged.open();
    staged.begin_page();
    EXPECT_EQ(device.m_color_output, c.color_output);
  }
}

TEST(DeviceMedia, CopiesAreTakenAsConfigured) {
  for (const int copies : {1, 3, 0, -2}) {
    SCOPED_TRACE(copies);
    StagedDevice staged;
    staged.set_copies(copies);
    RASTER_Driver& device = staged.open();
    staged.begin_page();
    EXPECT_EQ(device.m_copies, copies);
  }
}

}  // namespace
}  // namespace lindram::test
