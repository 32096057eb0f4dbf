// What the device settles when the host asks it to establish its configuration: resolution,
// printable area, raster and band sizes, dot callback, renderer options and the current
// per-resolution settings.
#include <gtest/gtest.h>

#include <string>

#include "device/float_to_nearest_int.h"
#include "host/host_configuration.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_description.h"
#include "platform/morvane/zr_media_size.h"
#include "platform/morvane/zr_media_source.h"
#include "platform/release/host_text.h"
#include "tests/device/staged/host_error.h"
#include "tests/device/staged/staged_device.h"
#include "tests/support/release_rules.h"

namespace lindram::test {
namespace {

TEST(DeviceConfiguration, FloatToNearestIntRoundsHalvesUp) {
  struct Case {
    float in;
    std::int32_t out;
  };
  // Halves round toward positive infinity: 2.5 gives 3, but -2.5 gives -2 and -10.5 gives -10.
  // Results are clamped to plus or minus 1 << 30. 1073741823.0f is the float 2^30, so it and 1e20f
  // both give 1 << 30.
  const Case cases[] = {{2.5f, 3},        {-2.5f, -2},         {-0.5f, 0},
                        {0.49f, 0},       {0.49999997f, 0},    {-10.5f, -10},
                        {10.5f, 11},      {3000.4f, 3000},     {1073741823.0f, 1 << 30},
                        {1e20f, 1 << 30}, {-1e20f, -(1 << 30)}};
  for (const Case& c : cases) {
    EXPECT_EQ(device::float_to_nearest_int(c.in), c.out) << c.in;
  }
  // NaN gives 0 rather than either clamp.
  EXPECT_EQ(device::float_to_nearest_int(std::numeric_limits<float>::quiet_NaN()), 0);
}

// A medium of the given printable bounds, in dots (a description without the units flag) or in
// millimetres at a resolution of its own.
struct Area_Case {
  const char* name;
  bool millimetres;
  float dpi;
  ZR_Printable_Bounds bounds;
  std::int32_t expected_dpi;
  std::array<float, 4> area;
  std::int32_t raster_width;
  std::int32_t raster_height;
  std::int32_t band_width;
};

// Stages a medium of the case's bounds, with its units named by description ("Dots" or
// "Millimeters"), plus a resolution entry at the case's dpi. Opening the device then establishes
// the configuration.
RASTER_Driver& open_on_medium(StagedDevice& staged, const Area_Case& c) {
  staged.add_media_description(HT("Dots"), false);
  staged.add_media_size(HT("P0"), HT("Test_Medium"), c.bounds,
                        c.millimetres ? HT("Millimeters") : HT("Dots"));
  staged.configure(media_lines("P0", "Test_Medium") +
                   res_color_mem_line(staged.add_res_color_mem(c.dpi, c.dpi, 4, 1)));
  return staged.open();
}

TEST(DeviceConfiguration, ResolutionAreaAndSizes) {
  // For dots, the width is the rounded x extent plus 10, the height the rounded y extent plus 1,
  // and the band width the x extent plus 1. In the first case that is 3000 + 10 = 3010, 2000 + 1 =
  // 2001 and 3000 + 1 = 3001. In the second it is 20 - 11 = 9, giving 19 and 10, with height 0 -
  // (-10) + 1 = 11. Each millimetre size comes out one less. There 25.4 mm at 360 dpi is 360 dots,
  // giving 369, 720 and 360. At 359.9 the dpi is cut to 359 while the area keeps 359.9.
  const Area_Case cases[] = {
      {"dots",
       false,
       720.0f,
       {0.0f, 3000.4f, 0.0f, 2000.0f},
       100,
       {0.0f, 3000.4f, 0.0f, 2000.0f},
       3010,
       2001,
       3001},
      {"dots, halves go up",
       false,
       720.0f,
       {10.5f, 20.0f, -10.5f, 0.0f},
       100,
       {10.5f, 20.0f, -10.5f, 0.0f},
       19,
       11,
       10},
      {"millimetres at 360 dpi, one less",
       true,
       360.0f,
       {0.0f, 25.4f, 0.0f, 50.8f},
       360,
       {0.0f, 360.0f, 0.0f, 720.0f},
       369,
       720,
       360},
      {"millimetres at 359.9 dpi",
       true,
       359.9f,
       {0.0f, 25.4f, 0.0f, 25.4f},
       359,
       {0.0f, 359.9f, 0.0f, 359.9f},
       369,
       360,
       360},
  };
  for (const Area_Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedDevice staged;
    const RASTER_Driver& device = open_on_medium(staged, c);
    EXPECT_EQ(device.m_use_caps_resolution, c.millimetres);
    EXPECT_EQ(device.m_dpi, c.expected_dpi);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(device.m_printable_area[i], c.area[i]);
    EXPECT_EQ(device.m_raster_width, c.raster_width);
    EXPECT_EQ(device.m_raster_height, c.raster_height);
    EXPECT_EQ(device.m_band_width, c.band_width);

    const ZR_Renderer_Options& current = device.get_current_renderer_options();
    // Half the dpi: 50 for the dots cases, 180 at 360 dpi and 179.5 at 359.
    EXPECT_EQ(current.pattern_scale(), static_cast<float>(c.expected_dpi) * 0.5f);
    if (release_rules().window_size_on_establish) {
      EXPECT_EQ(current.window_size(), (ZR_Int_XY{c.raster_width, c.raster_height}));
    } else {
      // Left unset: the host's completion of the options gives it the window the device
      // requested when it was made, far wider than any page.
      EXPECT_EQ(current.window_size(), (ZR_Int_XY{32767, 32767}));
    }
    EXPECT_EQ(current.color_system(), 1);
    EXPECT_FALSE(current.has_bitonal_format());
    // Fat dots draw as squares unless the release rules turn them off.
    EXPECT_EQ(device.get_plotter_options().get_fat_dots_as_squares(),
              !release_rules().fat_dots_off);
  }
}

// Only a resolution of exactly 360 dpi takes the 360 settings; above 400 dpi the square dot
// draws.
TEST(DeviceConfiguration, SettingsAndDotCallbackByResolution) {
  StagedDevice staged;
  // Distinct gammas for the two resolution sets (36 and 72) show which set each case picked.
  staged.configure(long_item("GammaMode_360", 36) + long_item("GammaMode_720", 72));
  RASTER_Driver& device = staged.open();
  // Action 87 is the dot callback; its function after the first open serves as the ordinary dot in
  // later comparisons.
  const auto ordinary_dot = device.get_action(87)->function;
  ZR_Action_Function square_dot = nullptr;

  struct Case {
    float dpi;
    std::int32_t gamma;
    bool square;
  };
  // 359.9 and 100 dpi both take the 720 settings, so anything other than exactly 360 does. At 400
  // dpi the ordinary dot stays, and at 401 the square one is used.
  const Case cases[] = {{360.0f, 36, false}, {359.9f, 72, false}, {720.0f, 72, true},
                        {400.0f, 72, false}, {401.0f, 72, true},  {100.0f, 72, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    staged.configure(res_color_mem_line(staged.add_res_color_mem(c.dpi, c.dpi, 4, 1)));
    staged.session().set_up_device();
    EXPECT_EQ(device.m_settings[setting_gamma], c.gamma);
    const Renderer_Action_Entry* dot = device.get_action(87);
    EXPECT_TRUE(dot->enabled);
    if (c.square) {
      EXPECT_NE(dot->function, ordinary_dot);
      // The square dot's function is taken from the first case that uses it, and every later
      // square case must show that same function.
      if (square_dot == nullptr) square_dot = dot->function;
      EXPECT_EQ(dot->function, square_dot);
    } else {
      EXPECT_EQ(dot->function, ordinary_dot);
    }
  }
}

TEST(DeviceConfiguration, BitonalFormatFollowsTheBackground) {
  struct Case {
    std::int32_t background;
    std::int32_t format;
  };
  // A black background with a top byte still counts as black.
  const Case cases[] = {
      {0x000000, 1}, {static_cast<std::int32_t>(0xFF000000u), 1}, {0xFFFFFF, 3}, {0x000100, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    StagedDevice staged;
    staged.configure(long_item("RASTER_RGB_Back_Color", c.background) +
                     res_color_mem_line(bitonal_360));
    const RASTER_Driver& device = staged.open();
    EXPECT_EQ(device.get_current_renderer_options().bitonal_format(), c.format);
    // The bitonal entry has colour system 2, against 1 for the RGB entries used above.
    EXPECT_EQ(device.get_current_renderer_options().color_system(), 2);
  }
}

TEST(DeviceConfiguration, MediaDescriptionSearch) {
  // A description name that no description has falls back on the default entry (millimetres).
  StagedDevice staged;
  staged.add_media_size(HT("P0"), HT("Test_Medium"), {0.0f, 25.4f, 0.0f, 25.4f}, HT("Nowhere"));
  staged.configure(media_lines("P0", "Test_Medium") + res_color_mem_line(rgb_360));
  EXPECT_TRUE(staged.open().m_use_caps_resolution);

  // Without a default entry there is nothing to fall back on.
  staged.edit_capabilities([](ZR_Plotter_Capabilities& caps) {
    ZR_Media_Capabilities media;
    ZR_Media_Source source(HT("P0"), HT("Roll"));
    ZR_Media_Size size(HT("Test_Medium"), HT("Test"), HT("Nowhere"));
    source.add_media_size(size);
    media.add_media_source(source);
    media.add_media_description(ZR_Media_Description(HT("Inches"), false));
    caps.set_media_capabilities(&media);
  });
  // The failure comes through set_up_device on the session already opened above, not only on a
  // first open.
  const auto error = host_error_of([&] { staged.session().set_up_device(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 101);
  EXPECT_EQ(error->function, HT("RASTER_Driver::establish_configuration"));
  EXPECT_EQ(error->detail, HT("raster"));
}

// The host's configuration reader refuses, at the setting's line, what the capabilities do not
// offer; the refused setting leaves the definition as it was.
TEST(DeviceConfiguration, TheHostRefusesSettingsTheCapabilitiesLack) {
  struct Case {
    const char* lines;
    const char* error;
  };
  // Each message is matched as a prefix (rfind at position 0), so text after the expected part is
  // allowed.
  const Case cases[] = {
      {"media-source P0\nmedia-size No_Such_Size\n",
       "staged.cfg:3: media source \"P0\" has no media size \"No_Such_Size\""},
      {"media-source P9\n", "staged.cfg:2: the driver offers no media source \"P9\""},
      {"res-color-mem 8\n", "staged.cfg:2: the driver has no resolution and colour entry 8"},
      {"item RASTER_ChangeColor long 1\n", "staged.cfg:2: item RASTER_ChangeColor is a boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    StagedDevice staged;
    try {
      staged.configure(c.lines);
      ADD_FAILURE() << "accepted";
    } catch (const host::Configuration_Error& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
    }
    staged.open();
    staged.begin_page();
    // The device still opens and starts a page after the refusal, and copies and media source keep
    // their default values.
    EXPECT_EQ(staged.raster().m_copies, 1);
    EXPECT_EQ(staged.raster().m_media_source, 0);
  }
}

TEST(DeviceConfiguration, MissingMediaSizeOrResolution) {
  struct Case {
    const char* name;
    // arrange puts the fresh device into a state whose open must fail.
    void (*arrange)(StagedDevice&);
  };
  const Case cases[] = {
      {"media size the capabilities lack",
       [](StagedDevice& s) { s.set_media_names(HT("P0"), HT("No_Such_Size")); }},
      {"resolution the entry lacks",
       [](StagedDevice& s) {
         s.configure(res_color_mem_line(rgb_360));
         s.edit_capabilities([](ZR_Plotter_Capabilities& caps) {
           // The only entry left sets a colour system and no resolution.
           ZR_ResColorMem_Capabilities entries;
           ZR_ResColorMem entry;
           entry.set_color_system(1);
           entries.add_entry(entry);
           caps.set_res_color_mem_capabilities(&entries);
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedDevice staged;
    c.arrange(staged);
    const auto error = host_error_of([&] { staged.open(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 101);
    EXPECT_EQ(error->function, HT("RASTER_Driver::establish_configuration"));
  }
}

}  // namespace
}  // namespace lindram::test
