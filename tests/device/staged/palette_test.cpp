// The colour system, device palette and colour lookup that the device sets up with its
// definition.
#include <gtest/gtest.h>

#include <set>

#include "platform/release/host_text.h"
#include "tests/device/staged/host_error.h"
#include "tests/device/staged/staged_device.h"

namespace lindram::test {
namespace {

using device::Color_Lookup;
using device::Color_Lookup_Entry;

// Entry 0 of an indexed palette reads back as 0xFF4080FF, because red moves from the low byte to
// bits 16 to 23.
constexpr std::int32_t kBackground = 0x00FF8040;  // red 0x40, green 0x80, blue 0xFF

// Configures the background item and the given resolution and colour entry, then opens the device.
RASTER_Driver& open_on(StagedDevice& staged, int entry) {
  staged.configure(long_item("RASTER_RGB_Back_Color", kBackground) + res_color_mem_line(entry));
  return staged.open();
}

// An opaque grey with all three channels at v.
std::uint32_t grey(std::uint32_t v) { return 0xFF000000u | v << 16 | v << 8 | v; }

// The tests expect action 101 to be enabled for the indexed system, 97 for RGB and 105 for
// bitonal.
bool action_enabled(const RASTER_Driver& device, int action) {
  return device.get_action(action)->enabled;
}

TEST(DevicePalette, IndexedSystem) {
  StagedDevice staged;
  RASTER_Driver& device = open_on(staged, indexed_360);
  const Color_Lookup& lookup = staged.probe().color_lookup();

  EXPECT_EQ(device.m_color_system, 0);
  EXPECT_EQ(device.get_current_renderer_options().color_system(), 0);
  EXPECT_EQ(device.m_palette.get_entry(0), 0xFF4080FFu);
  EXPECT_EQ(lookup[0], (Color_Lookup_Entry{64, 128, 255}));

  // 6 x 6 x 6 levels from index 1 on: every combination of the six levels once.
  std::set<std::uint32_t> cube;
  // All 216 entries are distinct and each channel is a multiple of 51 (0, 51, ..., 255). That
  // allows only 6 x 6 x 6 = 216 colours, so each combination appears exactly once.
  for (int i = 1; i <= 216; ++i) cube.insert(device.m_palette.get_entry(i));
  EXPECT_EQ(cube.size(), 216u);
  for (const std::uint32_t color : cube) {
    for (const int shift : {16, 8, 0}) EXPECT_EQ(((color >> shift) & 0xFF) % 51, 0u) << color;
    EXPECT_EQ(color >> 24, 0xFFu);
  }

  // The ramp runs from entry 217 in steps of 7, capped at 255: k = 36 gives 252 at entry 253, and
  // k = 37 and 38 give 255.
  for (int k = 0; k <= 38; ++k) {
    const auto v = static_cast<std::uint32_t>(std::min(7 * k, 255));
    EXPECT_EQ(device.m_palette.get_entry(217 + k), grey(v)) << "ramp entry " << 217 + k;
  }
  EXPECT_EQ(lookup[253], (Color_Lookup_Entry{252, 252, 252}));
  EXPECT_EQ(lookup[254], (Color_Lookup_Entry{255, 255, 255}));
  EXPECT_EQ(lookup[255], (Color_Lookup_Entry{255, 255, 255}));
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t c = device.m_palette.get_entry(i);
    EXPECT_EQ(lookup[static_cast<std::size_t>(i)],
              (Color_Lookup_Entry{static_cast<std::int32_t>((c >> 16) & 0xFF),
                                  static_cast<std::int32_t>((c >> 8) & 0xFF),
                                  static_cast<std::int32_t>(c & 0xFF)}))
        << "lookup entry " << i;
  }

  // The requested renderer options hold a palette that shares its data with the device palette.
  const auto& requested = device.get_requested_renderer_options().palette();
  ASSERT_TRUE(requested);
  EXPECT_TRUE(requested->shares_data_with(device.m_palette));
  EXPECT_TRUE(action_enabled(device, 101));
  EXPECT_FALSE(action_enabled(device, 97));
  EXPECT_FALSE(action_enabled(device, 105));

  // The same configuration again gives the same palette and lookup.
  const Color_Lookup before = lookup;
  const ZR_Palette palette = device.m_palette;
  // Handing over the same definition again rebuilds the palette and lookup to the same values.
  device.set_plotter_definition(&staged.session().definition());
  EXPECT_EQ(lookup, before);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(device.m_palette.get_entry(i), palette.get_entry(i));
}

TEST(DevicePalette, IndexedSystemWithoutBackgroundItemHasBlack) {
  StagedDevice staged;
  staged.clear_custom_items();
  staged.configure(res_color_mem_line(indexed_720));
  const RASTER_Driver& device = staged.open();
  // Without the background item, entry 0 is opaque black, the same as the first ramp entry,
  // grey(0).
  EXPECT_EQ(device.m_palette.get_entry(0), 0xFF000000u);
  EXPECT_EQ(device.m_palette.get_entry(0), device.m_palette.get_entry(217));
}

// An RGB or bitonal definition after an indexed one: the lookup keeps what the indexed one
// wrote, and only the entries the system uses are written again.
TEST(DevicePalette, RgbAndBitonalSystems) {
  struct Case {
    const char* name;
    int entry;
    int system;
    int action;
    bool background_and_ramp_written;
  };
  const Case cases[] = {
      {"RGB", rgb_360, 1, 97, false},
      {"bitonal", bitonal_720, 2, 105, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedDevice staged;
    RASTER_Driver& device = open_on(staged, indexed_360);
    const Color_Lookup lookup = staged.probe().color_lookup();
    // Records each entry's write count under the indexed system, so the counts after the switch
    // show which entries were written again.
    std::array<std::uint32_t, 256> writes{};
    for (int i = 0; i < 256; ++i) {
      writes[static_cast<std::size_t>(i)] = device.m_palette.get_entry_data(i).write_count();
    }

    staged.configure(res_color_mem_line(c.entry));
    device.set_plotter_definition(&staged.session().definition());
    EXPECT_EQ(device.m_color_system, c.system);
    EXPECT_EQ(device.get_current_renderer_options().color_system(), c.system);
    EXPECT_EQ(staged.probe().color_lookup(), lookup);
    EXPECT_TRUE(action_enabled(device, c.action));
    for (int i = 0; i < 256; ++i) {
      // Bitonal rewrites entry 0 and the ramp from 217 up, while RGB rewrites no entry.
      const bool written = c.background_and_ramp_written && (i == 0 || i >= 217);
      EXPECT_EQ(device.m_palette.get_entry_data(i).write_count(),
                writes[static_cast<std::size_t>(i)] + (written ? 1u : 0u))
          << "entry " << i;
    }
  }
}

// The device that failed the hand-over, and the error that was caught, if any.
struct Failed_Hand_Over {
  RASTER_Driver& device;
  std::optional<Host_Error> error;
};

// A configured entry of colour system 3: handing the definition over fails.
Failed_Hand_Over hand_over_unknown_colour_system(StagedDevice& staged) {
  const int entry = staged.add_res_color_mem(360.0f, 360.0f, 256, 3);
  staged.configure(res_color_mem_line(entry));
  // The device is created from the session and given its error handler before the definition is
  // handed over, so the failure arrives as the host error that host_error_of captures.
  auto& device = static_cast<RASTER_Driver&>(staged.session().create_device());
  device.set_error_handler(staged.session().error_handler());
  return {device,
          host_error_of([&] { device.set_plotter_definition(&staged.session().definition()); })};
}

TEST(DevicePalette, UnknownColourSystem) {
  StagedDevice staged;
  const auto [device, error] = hand_over_unknown_colour_system(staged);
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->severe);
  EXPECT_EQ(error->number, 102);
  EXPECT_EQ(error->function, HT("RASTER_Driver::spd_initialize_palette"));
  EXPECT_EQ(error->detail, HT("Invalid color system or palette depth"));
  // The unknown system is stored even though setup fails: no palette entry is written and none of
  // the three actions is enabled.
  EXPECT_EQ(device.m_color_system, 3);
  EXPECT_EQ(device.get_current_renderer_options().color_system(), 3);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(device.m_palette.get_entry_data(i).write_count(), 0u);
  EXPECT_FALSE(action_enabled(device, 97));
  EXPECT_FALSE(action_enabled(device, 101));
  EXPECT_FALSE(action_enabled(device, 105));
}

TEST(DevicePalette, ErrorTextThatCannotBeLoadedIsEmpty) {
  StagedDevice staged(resources_without_maker_suffix());  // has no string 116
  const auto [device, error] = hand_over_unknown_colour_system(staged);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 102);
  // The error number is unchanged, but with the resource string missing the detail text comes out
  // empty.
  EXPECT_EQ(error->detail, HT(""));
}

}  // namespace
}  // namespace lindram::test
