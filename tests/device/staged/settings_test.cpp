// What the device reads from the custom items when the host hands it its definition, where it
// looks for the print engine, and how it fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_text_utf8.h"
#include "platform/corra/testing.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/release/host_text.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"
#include "tests/device/staged/host_error.h"
#include "tests/device/staged/staged_device.h"

namespace lindram::test {
namespace {

// Opens a StagedDevice whose definition carries only the listed custom items and checks the fields
// RASTER_Driver derives from them. Item lists are built by value: flag makes Boolean items,
// without and with return edited copies, and open_with replaces every custom item on the session's
// definition before opening, so each case sees only its own items. The later tests hand an already
// opened device the definition again through set_plotter_definition. They check which values
// survive when items are missing, where the engine folder is looked for after the program path
// changes, that each call builds a new definition, and how a failed call is reported.
struct Item {
  host_string key;
  std::int32_t value;
  ZR_Custom_Kind kind = ZR_Custom_Kind::Long;
};

// Booleans are written as 1 or 0 with the Boolean kind, so set_custom_item stores Boolean custom
// data rather than Long.
Item flag(host_string key, bool on) {
  return {std::move(key), on ? 1 : 0, ZR_Custom_Kind::Boolean};
}

// The three substitution rows on, each with both colours.
std::vector<Item> full_rows() {
  // Colours are written as 0xBBGGRR, with red in the low byte, so 0x0000FF is red. The order
  // matters because SubstitutionColours patches items[5], the row-2 replacement colour.
  return {flag(HT("RASTER_ConvertColor1"), true),
          {HT("RASTER_RGB_Compare1_IndexColor"), 0x0000FF},
          {HT("RASTER_RGB_Swap1_IndexColor"), 0x00FF00},
          flag(HT("RASTER_ConvertColor2"), true),
          {HT("RASTER_RGB_Compare2_IndexColor"), 0x112233},
          {HT("RASTER_RGB_Swap2_IndexColor"), 0x445566},
          flag(HT("RASTER_ConvertColor3"), true),
          {HT("RASTER_RGB_Compare3_IndexColor"), 0xFFFFFF},
          {HT("RASTER_RGB_Swap3_IndexColor"), 0xFFFFFF}};
}

// Works on its own copy and drops every item with that key, so the list the caller passed stays
// whole.
std::vector<Item> without(std::vector<Item> items, host_string_view key) {
  std::erase_if(items, [&](const Item& item) { return item.key == key; });
  return items;
}

// Appended items come after the originals. set_custom_item reuses an existing key through
// find_or_add_item, so a later duplicate overwrites the earlier value.
std::vector<Item> with(std::vector<Item> items, std::vector<Item> more) {
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// Clearing first removes items left by construction or by an earlier call, so only the given items
// reach the device. The returned driver belongs to the staged session.
RASTER_Driver& open_with(StagedDevice& staged, const std::vector<Item>& items) {
  staged.clear_custom_items();
  for (const Item& item : items) staged.set_custom_item(item.key, item.kind, item.value);
  return staged.open();
}

TEST(DeviceSettings, ColourSubstitutionFromTheItems) {
  struct Case {
    const char* name;
    std::vector<Item> items;
    std::uint32_t background;
    std::int32_t change;
    std::int32_t to_black;
    std::array<std::int32_t, 3> rows;
  };
  // With no background item the device reports 0xFF000000. A given 0x00FFFFFF comes back as
  // 0xFFFFFFFF, with the top byte set. Turning substitution off also clears draw-to-black.
  // Draw-to-black switches every row off. A row counts only when its switch, its colour to replace
  // and its replacement colour are all present, and substitution stays on only if at least one row
  // counts. A Long value of 0x100 under a Boolean key reads as off because its low byte is 0.
  const Case cases[] = {
      {"no items at all", {}, 0xFF000000, 0, 0, {0, 0, 0}},
      {"white background",
       {{HT("RASTER_RGB_Back_Color"), 0x00FFFFFF}},
       0xFFFFFFFF,
       0,
       0,
       {0, 0, 0}},
      {"substitution off, rows ignored",
       with(full_rows(),
            {flag(HT("RASTER_ChangeColor"), false), flag(HT("RASTER_Draw2Black"), true)}),
       0xFF000000,
       0,
       0,
       {0, 0, 0}},
      {"draw to black turns the rows off",
       with(full_rows(),
            {flag(HT("RASTER_ChangeColor"), true), flag(HT("RASTER_Draw2Black"), true)}),
       0xFF000000,
       1,
       1,
       {0, 0, 0}},
      {"all three rows on",
       with(full_rows(), {flag(HT("RASTER_ChangeColor"), true)}),
       0xFF000000,
       1,
       0,
       {1, 1, 1}},
      {"row 2 without its replacement colour",
       with(without(full_rows(), HT("RASTER_RGB_Swap2_IndexColor")),
            {flag(HT("RASTER_ChangeColor"), true)}),
       0xFF000000,
       1,
       0,
       {1, 0, 1}},
      {"rows off or incomplete switch substitution off",
       {flag(HT("RASTER_ChangeColor"), true),
        flag(HT("RASTER_Draw2Black"), false),
        flag(HT("RASTER_ConvertColor1"), false),
        {HT("RASTER_RGB_Compare1_IndexColor"), 1},
        {HT("RASTER_RGB_Swap1_IndexColor"), 2},
        flag(HT("RASTER_ConvertColor2"), true),
        {HT("RASTER_RGB_Swap2_IndexColor"), 2},
        flag(HT("RASTER_ConvertColor3"), true),
        {HT("RASTER_RGB_Compare3_IndexColor"), 1}},
       0xFF000000,
       0,
       0,
       {0, 0, 0}},
      {"a Boolean's low byte decides",
       {{HT("RASTER_ChangeColor"), 0x100, ZR_Custom_Kind::Long}},
       0xFF000000,
       0,
       0,
       {0, 0, 0}},
  };
  // Each case builds a fresh staged installation, so no field can carry over from the previous
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedDevice staged;
    const RASTER_Driver& device = open_with(staged, c.items);
    EXPECT_EQ(device.m_background_color, c.background);
    EXPECT_EQ(device.m_change_color, c.change);
    EXPECT_EQ(device.m_draw_to_black, c.to_black);
    EXPECT_EQ(device.m_convert_color, c.rows);
  }
}

TEST(DeviceSettings, SubstitutionColours) {
  StagedDevice staged;
  std::vector<Item> items = with(full_rows(), {flag(HT("RASTER_ChangeColor"), true)});
  // Index 5 of full_rows is RASTER_RGB_Swap2_IndexColor.
  items[5].value = 0xFEFFFF;  // the replacement colour of row 2
  const RASTER_Driver& device = open_with(staged, items);
  EXPECT_EQ(device.m_compare_rgb[0], (Raster_RGB{255, 0, 0})) << "red is the low byte";
  EXPECT_EQ(device.m_swap_rgb[0], (Raster_RGB{0, 255, 0}));
  // 0x112233 splits low byte first, giving red 0x33, green 0x22 and blue 0x11.
  EXPECT_EQ(device.m_compare_rgb[1], (Raster_RGB{0x33, 0x22, 0x11}));
  // 0xFEFFFF is near white but not white, so it is kept as given: red 0xFF, green 0xFF, blue 0xFE.
  EXPECT_EQ(device.m_swap_rgb[1], (Raster_RGB{255, 255, 254}));
  EXPECT_EQ(device.m_compare_rgb[2], (Raster_RGB{255, 255, 255})) << "white to replace stays";
  EXPECT_EQ(device.m_swap_rgb[2], (Raster_RGB{0, 0, 0})) << "white as replacement is black";
}

// Items without a default keep what an earlier definition or the construction left.
TEST(DeviceSettings, ModelPaperAndPerResolutionItems) {
  StagedDevice staged;
  // Stem i is compared with element i of Raster_Settings, so this order must follow that
  // structure's order.
  const host_string stems[] = {HT("GammaMode"),     HT("BothSideProcess"), HT("VacuumIndex"),
                               HT("FeedOffset"),    HT("PathDelayTime"),   HT("PaperThick"),
                               HT("InkDensity"),    HT("PlatenGapMode"),   HT("RollTensionMode"),
                               HT("MonoGammaMode"), HT("PageDryingTime")};
  std::vector<Item> items = {{HT("Device_ID"), 3},
                             {HT("PaperKindMode_mk_color"), 11},
                             {HT("PaperKindMode_mk_mono"), 12},
                             {HT("PaperKindMode_pk_color"), 13},
                             {HT("PaperKindMode_pk_mono"), 14},
                             {HT("ColorCorrectMode"), 2},
                             {HT("CartrigeOpt"), 1},
                             {HT("Color4Mode"), -5}};
  Raster_Settings expected_360{};
  Raster_Settings expected_720{};
  // 360 dpi items get 100+i and 720 dpi items get 200-i, so every stem and resolution has its own
  // value. For example, PaperThick (i=5) is 105 at 360 and 195 at 720, so a swapped or misplaced
  // field shows up as a mismatch.
  for (std::size_t i = 0; i < std::size(stems); ++i) {
    const auto value = static_cast<std::int32_t>(i);
    items.push_back({stems[i] + HT("_360"), 100 + value});
    items.push_back({stems[i] + HT("_720"), 200 - value});
    expected_360[i] = 100 + value;
    expected_720[i] = 200 - value;
  }
  RASTER_Driver& device = open_with(staged, items);
  EXPECT_EQ(device.m_device_id, 3);
  EXPECT_EQ(device.m_paper_kind_mode, (std::array<std::int32_t, 4>{11, 12, 13, 14}));
  EXPECT_EQ(device.m_color_correct_mode, 2);
  EXPECT_EQ(device.m_cartrige_opt, 1);
  EXPECT_EQ(device.m_color4_mode, -5);
  EXPECT_EQ(device.m_settings_360, expected_360);
  EXPECT_EQ(device.m_settings_720, expected_720);

  // With no items left, giving the same definition again must keep every value read above. The
  // background falls back to its default instead.
  staged.clear_custom_items();
  device.set_plotter_definition(&staged.session().definition());
  EXPECT_EQ(device.m_device_id, 3);
  EXPECT_EQ(device.m_paper_kind_mode, (std::array<std::int32_t, 4>{11, 12, 13, 14}));
  EXPECT_EQ(device.m_color4_mode, -5);
  EXPECT_EQ(device.m_settings_360, expected_360);
  EXPECT_EQ(device.m_settings_720, expected_720);
  EXPECT_EQ(device.m_background_color, 0xFF000000u) << "the background has a default";
}

TEST(DeviceSettings, EngineFolderBesideTheHostProgram) {
  // 300 characters make the program path longer than MAX_PATH (260), which checks that the folder
  // is not cut short.
  const host_string long_folder(300, HT('f'));
  struct Case {
    host_string program;
    host_string folder;
  };
  const Case cases[] = {
      {HT("D:\\Host\\bin\\host.exe"), HT("D:\\Host\\bin\\drv\\")},
      {HT("C:\\host\\lindram.exe"), HT("C:\\host\\drv\\")},
      {HT("C:\\") + long_folder + HT("\\lindram.exe"), HT("C:\\") + long_folder + HT("\\drv\\")},
  };
  // One device serves every case, because the folder is looked up again at each
  // set_plotter_definition and not only at open.
  StagedDevice staged;
  RASTER_Driver& device = staged.open();
  for (const Case& c : cases) {
    SCOPED_TRACE(host::utf8_of(c.program));
    // The program name has to be set before the definition is given, because that call reads it.
    win::testing::set_program_file_name(win::wide_text(c.program));
    device.set_plotter_definition(&staged.session().definition());
    EXPECT_EQ(staged.probe().engine_folder(), c.folder);
  }
}

TEST(DeviceSettings, EachDefinitionIsBuiltAnew) {
  StagedDevice staged;
  RASTER_Driver& device = staged.open();
  // The pointer and the live object count are taken before the second definition is given, to show
  // the new definition replaces the first and that the first is released.
  const ZR_Plotter_Definition* first = device.definition();
  const long live = corra::testing::live_objects();
  device.set_plotter_definition(&staged.session().definition());
  EXPECT_NE(device.definition(), first);
  EXPECT_EQ(corra::testing::live_objects(), live) << "the first definition is gone";

  // The capability file is read again by every construction.
  staged.tree().remove(staged.tree().capability_file_relative());
  const auto error =
      host_error_of([&] { device.set_plotter_definition(&staged.session().definition()); });
  ASSERT_TRUE(error);
  EXPECT_EQ(device.definition(), nullptr);
}

TEST(DeviceSettings, DefinitionFailures) {
  struct Case {
    const char* name;
    bool allocation_fails;
    bool definition_kept;
  };
  const Case cases[] = {
      {"the definition cannot be allocated", true, false},
      {"the host definition has no configuration", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedDevice staged;
    RASTER_Driver& device = staged.open();
    // Both values are captured before the failing call, so it can be shown that the call changed
    // neither.
    const std::int32_t color_system = device.m_color_system;
    const host_string folder = staged.probe().engine_folder();
    // Moving the program elsewhere means any engine lookup during the failing call would change
    // the folder. An unchanged folder therefore proves nothing was looked for.
    win::testing::set_program_file_name(u"E:\\elsewhere\\host.exe");
    if (c.allocation_fails) {
      corra::testing::fail_object_allocation(1);
    } else {
      staged.session().definition().set_plotter_configuration(nullptr);
    }
    const auto error =
        host_error_of([&] { device.set_plotter_definition(&staged.session().definition()); });
    // Allocation failure is disarmed before ASSERT_TRUE, which returns early on failure and would
    // otherwise leave it armed for the StagedDevice destructor.
    corra::testing::fail_object_allocation(0);
    ASSERT_TRUE(error);
    // Both failures give the same number, function and detail. Only whether the old definition is
    // kept tells them apart: it is dropped when allocation fails and kept when the configuration
    // is missing.
    EXPECT_EQ(error->number, 101);
    EXPECT_EQ(error->function, HT("RASTER_Driver::set_error_handler"));
    EXPECT_EQ(error->detail, HT("raster"));
    EXPECT_EQ(device.definition() != nullptr, c.definition_kept);
    EXPECT_EQ(device.m_color_system, color_system);
    EXPECT_EQ(staged.probe().engine_folder(), folder) << "nothing read, nothing looked for";
  }
}

}  // namespace
}  // namespace lindram::test
