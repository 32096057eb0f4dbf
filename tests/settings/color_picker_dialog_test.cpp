// "Other Colors" of a print colour list through the colour picker library, found beside the
// host program and nowhere else.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/message_box.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"
#include "platform/win/window.h"
#include "settings/driver_palette.h"
#include "tables/color_index_table.h"
#include "test_paths.h"
#include "tests/settings/dialog_fixture.h"

namespace lindram::test {
namespace {

using win::DialogInput;

// Control id of the first print colour list; its entry 8 is "Other Colors", which opens the
// picker.
constexpr int kPrint1 = 1008;
// These rows switch colour changing on and give "Other Colors" the starting value 0x7F7FFF, so the
// picker is asked with index 11.
const std::string kRows =
    "item RASTER_ChangeColor boolean 1\nitem RASTER_ConvertColor1 boolean 1\n"
    "item RASTER_RGB_Compare1_IndexColor long 255\n"    // "Red"
    "item RASTER_RGB_Swap1_IndexColor long 8355839\n";  // 0x7F7FFF, table entry 11
constexpr host_char kSwapKey[] = HT("RASTER_RGB_Swap1_IndexColor");

// The built picker library; variant gives the deliberately broken builds by name.
std::filesystem::path stage() { return std::filesystem::path(LINDRAM_STAGE_DIR); }
std::filesystem::path variant(const char* name) {
  return std::filesystem::path(LINDRAM_COLORPICK_VARIANTS_DIR) / name / "color.dll";
}

class ColorPicker : public DialogFixture {
 protected:
  ColorPicker() { win::set_program_file(u"C:\\lindram\\lindram"); }
  ~ColorPicker() override { win::set_program_file(std::nullopt); }

  // Copies the library into the folder of the program file that the constructor sets.
  void put_picker(const std::filesystem::path& from = stage() / "color.dll") {
    tree.put(from, HT("lindram\\color.dll"));
  }
  // Item data of a list entry, looked at while the dialog is open.
  void data_of(int list, int entry, LRESULT& data) {
    // Runs inside the open dialog. It writes through a reference, so the caller's variable must
    // outlive run_custom_properties.
    agent().step([=, &data](HWND dialog) {
      data = SendMessageW(GetDlgItem(dialog, list), CB_GETITEMDATA, static_cast<WPARAM>(entry), 0);
    });
  }
  // Runs the dialog with the inputs, then OK; the row's stored colour.
  std::optional<std::int32_t> stored_after(const std::vector<DialogInput>& inputs) {
    // Inputs are queued before the run and OK comes last, so the stored row reflects every input.
    const auto d = definition(kRows);
    for (const auto& i : inputs) input(i);
    input(DialogInput::click(IDOK));
    EXPECT_EQ(run_custom_properties(d), IDOK);
    return item(*d, kSwapKey);
  }
};

TEST_F(ColorPicker, TakesResultsFromOneTo255ThatDifferFromTheIndexGiven) {
  put_picker();
  const auto table = tables::color_index_table();
  const struct {
    const char* what;
    std::optional<int> pick;
    std::int32_t stored;
  } cases[] = {
      {"black", 7, 0x000000},  // selects "White", whose value is 0x000000
      {"red", 1, 0x0000FF},
      {"a table colour", 12, static_cast<std::int32_t>(table[12])},
      {"white", 0, 0x7F7FFF},
      {"negative", -1, 0x7F7FFF},
      {"past the table", 256, 0x7F7FFF},
      {"the same index", 11, 0x7F7FFF},
      {"cancel", std::nullopt, 0x7F7FFF},
  };
  // Only a pick from 1 to 255 that differs from index 11 is stored; every other result keeps
  // 0x7F7FFF. Each run asks the picker exactly once, with index 11, and tells it whether the
  // driver palette exists.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t asked = agent().colour_requests().size();
    agent().colour(c.pick);
    EXPECT_EQ(stored_after({DialogInput::choose(kPrint1, 8)}), c.stored);
    ASSERT_EQ(agent().colour_requests().size(), asked + 1);
    EXPECT_EQ(agent().colour_requests().back().current_index, 11);
    EXPECT_EQ(agent().colour_requests().back().has_palette, settings::DriverPalette() != nullptr);
  }
}

TEST_F(ColorPicker, NamedChoiceBecomesTheOtherEntrysValueAndThePickersIndex) {
  put_picker();
  const auto d = definition(kRows);
  // Choosing "Red" makes entry 8 hold 0x0000FF, so the picker is then asked with index 1. A
  // cancelled pick returns the selection to "Red", entry 1.
  LRESULT after_red = 0;
  win::WindowView view;
  input(DialogInput::choose(kPrint1, 1));  // "Red"
  data_of(kPrint1, 8, after_red);
  input(DialogInput::choose(kPrint1, 8));  // "Other Colors", cancelled: back on "Red"
  look(view);
  input(DialogInput::drop(1004));  // a screen list never opens the picker
  input(DialogInput::click(IDCANCEL));
  run_custom_properties(d);
  EXPECT_EQ(after_red, 0x0000FF);
  ASSERT_EQ(agent().colour_requests().size(), 1u);
  EXPECT_EQ(agent().colour_requests()[0].current_index, 1);
  EXPECT_EQ(control(view, kPrint1).selection, 1);
}

TEST_F(ColorPicker, MissingOrBrokenLibraryShowsNoPickerAndIsTriedAgain) {
  // Each case in a program folder of its own: a path once loaded stays that module.
  const struct {
    const char* what;
    host_string folder;
    std::optional<std::filesystem::path> library;
    bool picker;
  } cases[] = {
      {"no library", HT("none"), std::nullopt, false},
      {"no DoColorDialog", HT("no_dialog"), variant("no_dialog"), false},
      {"not a module", HT("not_a_module"), variant("not_a_module"), false},
      {"no InitColorDLL", HT("no_init"), variant("no_init"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    win::set_program_file(win::wide_text(HT("C:\\") + c.folder + HT("\\lindram")));
    if (c.library) tree.put(*c.library, c.folder + HT("\\color.dll"));
    const std::size_t asked = agent().colour_requests().size();
    if (c.picker) agent().colour(12);
    EXPECT_EQ(stored_after({DialogInput::choose(kPrint1, 8)}),
              c.picker ? static_cast<std::int32_t>(tables::color_index_table()[12]) : 0x7F7FFF);
    EXPECT_EQ(agent().colour_requests().size(), asked + (c.picker ? 1 : 0));
  }
}

TEST_F(ColorPicker, FailedLoadIsTriedAgainByTheSameDialog) {
  // The first choice finds no library. The step installs one, and the second choice in the same
  // dialog loads it, so only one request reaches the picker.
  agent().colour(12);
  input(DialogInput::choose(kPrint1, 8));
  agent().step([this](HWND) { put_picker(); });
  EXPECT_EQ(stored_after({DialogInput::choose(kPrint1, 8)}),
            static_cast<std::int32_t>(tables::color_index_table()[12]));
  EXPECT_EQ(agent().colour_requests().size(), 1u);
}

TEST_F(ColorPicker, LibraryInTheCurrentFolderIsNeverLoaded) {
  // Planted where a bare name would find it, with none beside the host program.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(tree.linux_path(HT("temp")));
  tree.put(stage() / "color.dll", HT("temp\\color.dll"));
  // The program path is given both in full and as a bare name. A bare name has no folder to look
  // beside, so no library is loaded.
  for (const char16_t* program : {u"C:\\lindram\\lindram", u"lindram"}) {
    SCOPED_TRACE(win::to_utf8(program));
    win::set_program_file(program);
    agent().colour(12);
    EXPECT_EQ(stored_after({DialogInput::choose(kPrint1, 8)}), 0x7F7FFF);
    EXPECT_TRUE(agent().colour_requests().empty());
    // A null handle shows that the planted file was never mapped as a module.
    EXPECT_EQ(GetModuleHandleW(u"C:\\temp\\color.dll"), nullptr);
  }
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace lindram::test
