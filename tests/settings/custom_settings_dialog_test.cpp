/*
 * Drives the Custom Properties dialog through the fixture's scripted inputs, then checks what it
 * showed, which items it wrote to the definition and what it left in the working paper-settings
 * file. Each test queues its steps before the modal run. look() reserves a snapshot, input()
 * queues a click, choice, key press or typed text, and agent().step() queues a callback on the
 * live window. run_custom_properties() then plays the queue in order and returns the button that
 * closed the dialog. Definitions are built from short text lines such as "item Name long 1" or
 * "res-color-mem 0". Shared state, such as the committed flag and the paper slot, is read back
 * afterwards.
 */
#include "settings/dlg_custom_settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/morvane/zr_custom_capabilities.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/release/host_text.h"
#include "platform/vomra/help.h"
#include "platform/win/drives.h"
#include "platform/win/message_box.h"
#include "platform/win/temp_path.h"
#include "platform/win/text_encoding.h"
#include "settings/definition_text_builder.h"
#include "settings/paper_config_values.h"
#include "settings/settings_committed.h"
#include "tests/settings/dialog_fixture.h"
#include "tests/support/release_rules.h"

namespace lindram::test {
namespace {

using win::DialogInput;

// Six lists that the enable test maps onto three rows: row k governs kLists[k] and kLists[k + 3].
// Reordering this array changes which controls each row is checked against.
constexpr int kLists[] = {1004, 1006, 1007, 1008, 1009, 1010};

class CustomSettingsDialog : public DialogFixture {
 protected:
  // Opens the dialog, looks at it, and cancels.
  win::WindowView opened(const ZR_Smart_Pointer<ZR_Plotter_Definition>& definition) {
    win::WindowView view;
    // The snapshot is queued before Cancel, so it captures the dialog right after opening.
    look(view);
    input(DialogInput::click(IDCANCEL));
    // The returned view is filled only during this run, so it is meaningful only after the run
    // returns.
    EXPECT_EQ(run_custom_properties(definition), IDCANCEL);
    return view;
  }
  // Edits a copy of the resolution/colour configuration and hands it back through the setter,
  // using the same dpi on both axes.
  static void set_resolution(const ZR_Plotter_Definition& definition, int depth, float dpi) {
    const auto rcm = definition.get_plotter_configuration()->get_res_color_mem_configuration();
    ZR_ResColorMem_Configuration changed(*rcm);
    const ZR_ResColorMem_Settings settings(depth, dpi, dpi);
    changed.set_current_settings(&settings);
    definition.get_plotter_configuration()->set_res_color_mem_configuration(&changed);
  }
};

// With no custom items and no capabilities, every colour list is empty and disabled, and of the
// checks only 1001 stays enabled. The paper and gamma lists still fill from the dialog's own
// entries.
TEST_F(CustomSettingsDialog, OpensWithoutItemsOrCustomCapabilities) {
  const auto d = definition();
  const ZR_Custom_Configurations no_items;
  const ZR_Custom_Capabilities no_capabilities;
  d->get_plotter_configuration()->set_custom_configuration(&no_items);
  d->get_plotter_capabilities()->set_custom_capabilities(&no_capabilities);
  const auto view = opened(d);
  EXPECT_EQ(view.title, u"TARVO Custom Properties");
  for (const int id : kLists) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(control(view, id).items.empty());
    EXPECT_FALSE(control(view, id).enabled);
  }
  for (const int id : {1001, 1005, 1021, 1022, 1023}) EXPECT_EQ(control(view, id).checked, 0u);
  EXPECT_TRUE(control(view, 1001).enabled);
  for (const int id : {1005, 1021, 1022, 1023}) EXPECT_FALSE(control(view, id).enabled) << id;
  // Ten papers appear even without a stored PaperKindMode item, and the first is selected.
  EXPECT_EQ(control(view, 1002).items.size(), 10u);
  EXPECT_EQ(control(view, 1002).selection, 0);
  EXPECT_EQ(control(view, 1012).items, (std::vector<std::u16string>{u"1.8", u"2.2"}));
  EXPECT_EQ(control(view, 1012).selection, 0);
  EXPECT_EQ(control(view, 1031).text, u"Quality Selection: Fast");
  // Opening leaves the shared Paper Config values at their defaults, except paper_thick 1.
  settings::Paper_Config_Values expected;
  expected.paper_thick = 1;
  EXPECT_EQ(settings::PaperConfigValues(), expected);
}

TEST_F(CustomSettingsDialog, ResolutionChoosesTheItemsTheLabelAndThePaperSlot) {
  const struct {
    float dpi;
    const char16_t* label;
    int gamma_selected;
    int slot;
  } cases[] = {
      {360.0f, u"Quality Selection: Fast", 0, 2},
      {720.0f, u"Quality Selection: High", 1, 22},
      {600.0f, u"Quality Selection: High", 1, 2},  // _720 items, 360 dpi rows
  };
  // 600 dpi reads like 720 for the label and the gamma item, but like 360 for the paper slot:
  // paper kind 2 gives slot 2 at 360 and 600 dpi, and slot 22 at 720.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    // Every case stores the same three items, so only the dpi differs: gamma 0 for _360, gamma 1
    // for _720, and paper kind 2.
    const auto d = definition(
        "item GammaMode_360 long 0\nitem GammaMode_720 long 1\nitem PaperKindMode_mk_color long "
        "2\n");
    set_resolution(*d, 4, c.dpi);
    const auto view = opened(d);
    EXPECT_EQ(control(view, 1031).text, c.label);
    EXPECT_EQ(control(view, 1012).selection, c.gamma_selected);
    EXPECT_EQ(settings::CurrentPaperSlot(), c.slot);
  }
}

TEST_F(CustomSettingsDialog, ColourDepthChoosesTheListsOfTheMode) {
  // Entries 0 and 1 give ten papers and an enabled two-item colour mode list. Entries 2 and 3 give
  // six papers and an empty, disabled colour mode list.
  const struct {
    int entry;
    std::size_t papers;
    bool colour_modes;
  } cases[] = {{0, 10, true}, {1, 10, true}, {2, 6, false}, {3, 6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const auto view = opened(definition("res-color-mem " + std::to_string(c.entry) + "\n"));
    EXPECT_EQ(control(view, 1002).items.size(), c.papers);
    EXPECT_EQ(control(view, 1011).enabled, c.colour_modes);
    EXPECT_EQ(control(view, 1011).items.size(), c.colour_modes ? 2u : 0u);
    EXPECT_EQ(control(view, 1012).items.size(), 2u);  // every mk monochrome paper has flag 0
  }
}

// A stored value outside what a control offers leaves that control unset, while the paper slot
// still takes the raw value.
TEST_F(CustomSettingsDialog, StoredValuesOutsideTheirListsShowNothing) {
  {
    const auto view = opened(definition("item BothSideProcess_360 long 2\n"));
    EXPECT_EQ(control(view, 1028).checked, 0u);
  }
  {
    const auto view = opened(definition("item BothSideProcess_360 long 1\n"));
    EXPECT_EQ(control(view, 1028).checked, 1u);
  }
  {
    // Kind 12 is beyond the ten listed papers, so nothing is selected, yet the slot is 12.
    const auto view = opened(definition("item PaperKindMode_mk_color long 12\n"));
    EXPECT_EQ(control(view, 1002).selection, -1);
    EXPECT_EQ(settings::CurrentPaperSlot(), 12);
  }
  {
    const auto view =
        opened(definition("item CartrigeOpt long 1\nitem PaperKindMode_pk_color long 1\n"));
    EXPECT_TRUE(control(view, 1002).items.empty());
    EXPECT_EQ(settings::CurrentPaperSlot(), 11);
  }
}

// Only row 1 is converted. Its compare colour is not in the colour table, so list 1008 grows to
// nine entries with "Other Colors" appended and selected, while list 1004 keeps eight entries.
TEST_F(CustomSettingsDialog, ColourRowsShowTheirItemsColours) {
  const auto view = opened(
      definition("item RASTER_ChangeColor boolean 1\nitem RASTER_ConvertColor1 boolean 1\n"
                 "item RASTER_RGB_Compare1_IndexColor long 1193046\n"   // 0x123456, not named
                 "item RASTER_RGB_Swap1_IndexColor long 8355839\n"      // 0x7F7FFF, table entry 11
                 "item RASTER_RGB_Swap2_IndexColor long 16777215\n"));  // 0xFFFFFF, "Black"
  const auto& screen = control(view, 1004);
  EXPECT_EQ(screen.items.size(), 8u);
  EXPECT_EQ(screen.selection, 0);  // the final data exchange selects "White" by the row's text
  const auto& print = control(view, 1008);
  ASSERT_EQ(print.items.size(), 9u);
  EXPECT_EQ(print.items[8], u"Other Colors");
  EXPECT_EQ(print.selection, 8);
  const auto& black = control(view, 1009);
  EXPECT_EQ(black.items[static_cast<std::size_t>(black.selection)], u"Black");
}

// The enable rules at opening and after clicks, for every combination of the five checks.
TEST_F(CustomSettingsDialog, EnableRulesFollowTheFiveChecks) {
  // bits walks all 32 combinations: bit 0 sets RASTER_ChangeColor, bit 1 sets RASTER_Draw2Black,
  // and bits 2 to 4 set the three rows. For example, 13 (binary 01101) means change on, black off,
  // and rows 1 and 2 on.
  for (int bits = 0; bits < 32; ++bits) {
    const bool change = (bits & 1) != 0;
    const bool black = (bits & 2) != 0;
    const bool rows[3] = {(bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
    SCOPED_TRACE(bits);
    std::string settings = std::string("item RASTER_ChangeColor boolean ") + (change ? "1" : "0") +
                           "\nitem RASTER_Draw2Black boolean " + (black ? "1" : "0") + "\n";
    for (int k = 0; k < 3; ++k) {
      settings += "item RASTER_ConvertColor" + std::to_string(k + 1) + " boolean " +
                  (rows[k] ? "1" : "0") + "\n";
    }
    // Each click of 1001 toggles it, so the second view shows the opposite of the stored state and
    // the third shows the stored state again.
    win::WindowView at_open;
    win::WindowView off_again;
    win::WindowView on_again;
    look(at_open);
    input(DialogInput::click(1001));
    look(off_again);
    input(DialogInput::click(1001));
    look(on_again);
    input(DialogInput::click(IDCANCEL));
    run_custom_properties(definition(settings));
    // 1001 enables 1005 and the row checks. Draw2Black disables the row checks and their lists,
    // and each row's two lists also need that row's own check. A row check keeps its stored state
    // whether or not it is enabled.
    const auto check = [&](const win::WindowView& view, bool on) {
      EXPECT_EQ(control(view, 1005).enabled, on);
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(control(view, 1021 + k).enabled, on && !black);
        EXPECT_EQ(control(view, kLists[k]).enabled, on && !black && rows[k]);
        EXPECT_EQ(control(view, kLists[k + 3]).enabled, on && !black && rows[k]);
        EXPECT_EQ(control(view, 1021 + k).checked, rows[k] ? 1u : 0u);
      }
    };
    check(at_open, change);
    // This case confirms that the rules follow the live check, not the stored item.
    check(off_again, !change);
    check(on_again, change);
  }
}

// Each case starts with the flag at 1 and reads it while the dialog is still open. Gamma, paper
// type (even the same paper again), bidirectional and Paper Config OK clear it. Colour edits, help
// and a cancelled Paper Config leave it at 1.
TEST_F(CustomSettingsDialog, CommittedFlagFollowsEachEvent) {
  const struct {
    const char* event;
    std::vector<DialogInput> inputs;
    int flag;
  } cases[] = {
      {"opening", {}, 1},
      {"colour mode", {DialogInput::choose(1011, 1)}, 1},
      {"colour row",
       {DialogInput::click(1001), DialogInput::click(1021), DialogInput::choose(1004, 2)},
       1},
      {"conversion checks", {DialogInput::click(1001), DialogInput::click(1005)}, 1},
      {"help", {DialogInput::click(1003), DialogInput::press(VK_F1)}, 1},
      {"gamma", {DialogInput::choose(1012, 0)}, 0},
      {"paper type", {DialogInput::choose(1002, 2)}, 0},
      {"same paper again", {DialogInput::choose(1002, 0)}, 0},
      {"bidirectional", {DialogInput::click(1028)}, 0},
      {"Paper Config OK", {DialogInput::click(1032), DialogInput::click(IDOK)}, 0},
      {"Paper Config Cancel", {DialogInput::click(1032), DialogInput::click(IDCANCEL)}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // Reset before each case, so a case sees only its own inputs' effect.
    settings::SetSettingsCommitted(1);
    for (const auto& i : c.inputs) input(i);
    int flag = -1;
    // Queued after the case's inputs and before Cancel, so it samples the flag mid-dialog.
    agent().step([&flag](HWND) { flag = settings::SettingsCommitted(); });
    input(DialogInput::click(IDCANCEL));
    EXPECT_EQ(run_custom_properties(definition()), IDCANCEL);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(settings::SettingsCommitted(), 0);  // Cancel, even without a change
  }
  // OK with nothing changed sets the flag to 1.
  input(DialogInput::click(IDOK));
  EXPECT_EQ(run_custom_properties(definition()), IDOK);
  EXPECT_EQ(settings::SettingsCommitted(), 1);
}

// With HTML help, only the Help button makes a call, naming a topic file. Otherwise there are two
// calls: the named topic, then a context popup carrying the focused list's id.
TEST_F(CustomSettingsDialog, HelpAndF1AskTheReleasesHelp) {
  // F1 on the colour mode list, which carries a help context id of its own.
  constexpr DWORD kContext = 4242;
  HWND dialog = nullptr;
  // The help call log is shared, so it is cleared before and after the test.
  vomra::clear_help_calls();
  input(DialogInput::click(1003));
  // Runs after the Help click, inside the dialog; it records the window and focuses 1011 so that
  // F1 targets it.
  agent().step([&dialog](HWND window) {
    dialog = window;
    const HWND item = GetDlgItem(window, 1011);
    SetWindowContextHelpId(item, kContext);
    SetFocus(item);
  });
  input(DialogInput::press(VK_F1));
  input(DialogInput::click(IDCANCEL));
  run_custom_properties(definition());
  const std::vector<vomra::HelpCall> calls = vomra::help_calls();
  const ReleaseRules& rules = release_rules();
  if (rules.html_help) {
    // F1 does nothing; Help opens its topic of the HTML help file.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, rules.help_file);
    EXPECT_EQ(calls[0].topic, HT("html/menu02"));
    EXPECT_EQ(calls[0].data, 0u);
  } else {
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].window, dialog);
    EXPECT_EQ(calls[0].file, rules.help_file);
    EXPECT_EQ(calls[0].topic, HT("Custom Properties setting"));
    EXPECT_EQ(calls[0].command, 0u);
    EXPECT_EQ(calls[0].data, 0u);
    EXPECT_EQ(calls[1].window, dialog);
    EXPECT_EQ(calls[1].file, rules.help_file);
    EXPECT_EQ(calls[1].command, HELP_CONTEXTPOPUP);
    EXPECT_EQ(calls[1].data, kContext);
  }
  vomra::clear_help_calls();
}

// The file written at OK must exist, and the copy under C:\temp exists exactly when the release
// keeps the working file in the temp folder.
TEST_F(CustomSettingsDialog, WorkingFileLiesWhereTheReleaseKeepsIt) {
  input(DialogInput::click(IDOK));
  ASSERT_EQ(run_custom_properties(definition()), IDOK);
  EXPECT_TRUE(std::filesystem::exists(working_file()));
  // The other place stays empty.
  const std::filesystem::path in_temp = *win::drive_folder('C') / "temp" / "tarvo42R63R.px_";
  EXPECT_EQ(std::filesystem::exists(in_temp), release_rules().working_file_in_temp_folder);
}

TEST_F(CustomSettingsDialog, PaperChoicesKeepTheValuesEditedForThePaperShown) {
  // Paper 0 at 360 dpi: gamma 1.8 (from 2.2) and ink density 25 (from 0), edited but not stored,
  // then the paper list, then OK.
  const struct {
    const char* what;
    std::vector<DialogInput> papers;
  } cases[] = {
      {"no paper chosen", {}},
      {"the paper shown chosen again", {DialogInput::choose(1002, 0)}},
      {"another paper and back", {DialogInput::choose(1002, 1), DialogInput::choose(1002, 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(working_file());  // each case starts from the defaults
    const auto d = definition("res-color-mem 0\n");
    win::WindowView shown;
    // Gamma index 0 is 1.8, stored as GammaMode 0.
    input(DialogInput::choose(1012, 0));
    input(DialogInput::click(1032));
    input(DialogInput::type(1036, u"25"));
    input(DialogInput::click(IDOK));  // Paper Config
    for (const DialogInput& paper : c.papers) input(paper);
    look(shown);
    input(DialogInput::click(IDOK));
    ASSERT_EQ(run_custom_properties(d), IDOK);
    EXPECT_EQ(control(shown, 1012).selection, 0);
    EXPECT_EQ(item(*d, HT("GammaMode_360")), 0);
    EXPECT_EQ(item(*d, HT("InkDensity_360")), 25);
  }
}

// Gamma for the shown resolution comes from the dialog. GammaMode and PaperThick for the other
// resolution come from the chosen paper's record, as gamma 1 and thickness 2. Color4Mode keeps its
// 7, and model-class 1 gives Device_ID 1.
TEST_F(CustomSettingsDialog, OkWritesThisResolutionFromTheDialogAndTheOtherFromTheRecord) {
  const struct {
    int entry;  // resolution/colour entry: 0 at 360 dpi, 4 at 720 dpi
    const host_char* shown;
    const host_char* other;
  } cases[] = {{0, HT("_360"), HT("_720")}, {4, HT("_720"), HT("_360")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    std::filesystem::remove(working_file());  // each case starts from the defaults
    const auto d = definition("res-color-mem " + std::to_string(c.entry) +
                              "\nmodel-class 1\nitem CartrigeOpt long 0\n"
                              "item Color4Mode long 7\n");
    input(DialogInput::choose(1002, 3));  // Matte Media B: thickness 2
    input(DialogInput::choose(1012, 0));
    input(DialogInput::click(IDOK));
    ASSERT_EQ(run_custom_properties(d), IDOK);
    const auto key = [](const host_char* stem, const host_char* suffix) {
      return host_string(stem) + suffix;
    };
    EXPECT_EQ(item(*d, key(HT("GammaMode"), c.shown)), 0);
    EXPECT_EQ(item(*d, key(HT("GammaMode"), c.other)), 1);
    EXPECT_EQ(item(*d, key(HT("PaperThick"), c.other)), 2);
    EXPECT_EQ(item(*d, HT("PaperKindMode_mk_color")), 3);
    EXPECT_EQ(item(*d, HT("Device_ID")), 1);
    EXPECT_EQ(item(*d, HT("Color4Mode")), 7);
    // The working file holds the paper's record at the shown resolution, in canonical form.
    EXPECT_EQ(working_text().size(), settings::MakeDefaultDefinitionText().size());
    EXPECT_NE(working_text(), settings::MakeDefaultDefinitionText());
  }
}

// Kind 12 is beyond the list and CartrigeOpt 1 empties it, so neither gives a record: OK keeps
// GammaMode_720 at 5 and leaves the working file at its default text.
TEST_F(CustomSettingsDialog, OkForPapersWithoutRecordsLeavesTheOtherResolutionAlone) {
  for (const char* settings :
       {"item PaperKindMode_mk_color long 12\n", "item CartrigeOpt long 1\n"}) {
    SCOPED_TRACE(settings);
    const auto d = definition(std::string(settings) + "item GammaMode_720 long 5\n");
    input(DialogInput::click(IDOK));
    ASSERT_EQ(run_custom_properties(d), IDOK);
    EXPECT_EQ(item(*d, HT("GammaMode_720")), 5);
    EXPECT_EQ(working_text(), settings::MakeDefaultDefinitionText());
  }
}

// Only RASTER_ChangeColor is configured, so OK sets it to 1 from the click and adds none of the
// dialog's other items.
TEST_F(CustomSettingsDialog, OkWritesOnlyTheItemsTheConfigurationHas) {
  const auto d = definition();
  ZR_Custom_Configurations fewer;
  fewer.add_item(*d->get_plotter_configuration()->get_custom_configuration()->find_item(
      HT("RASTER_ChangeColor")));
  d->get_plotter_configuration()->set_custom_configuration(&fewer);
  input(DialogInput::click(1001));
  input(DialogInput::click(IDOK));
  EXPECT_EQ(run_custom_properties(d), IDOK);
  EXPECT_EQ(item(*d, HT("RASTER_ChangeColor")), 1);
  EXPECT_EQ(d->get_plotter_configuration()->get_custom_configuration()->get_item_count(), 1);
}

TEST_F(CustomSettingsDialog, FullDiskAtOkKeepsTheOldFileAndSaysSo) {
  input(DialogInput::click(IDOK));
  ASSERT_EQ(run_custom_properties(definition()), IDOK);
  // The first run writes a working file to compare against.
  const std::string before = working_text();
  const auto d = definition();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, exceeding the size limit makes the write fail instead of ending the
  // process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  input(DialogInput::choose(1002, 3));
  // The limit is lowered from inside the dialog, so opening is unaffected and only the write at OK
  // meets it.
  agent().step([&saved](HWND) {
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
  });
  input(DialogInput::click(IDOK));
  const int result = run_custom_properties(d);
  // The limit and the handler are restored before any ASSERT could return early and leave them in
  // place.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(working_text(), before);
  EXPECT_EQ(settings::SettingsCommitted(), 0);
  EXPECT_EQ(item(*d, HT("PaperKindMode_mk_color")), 3);  // the items are written all the same
  ASSERT_EQ(agent().message_boxes().size(), 1u);
  EXPECT_EQ(agent().message_boxes()[0].caption, u"Custom Properties Error");
}

}  // namespace
}  // namespace lindram::test

namespace lindram::test {
namespace {

// With no temp path, OK still writes the items, but it saves no file, leaves the flag at 0 and
// reports this in one box.
TEST_F(CustomSettingsDialog, WithoutATemporaryFolderTheDialogWorksAndWritesNoFile) {
  if (!release_rules().working_file_in_temp_folder)
    GTEST_SKIP() << "the working file lies beside the driver";
  win::set_temp_path_for_testing(u"");  // GetTempPathW fails
  const auto d = definition();
  input(DialogInput::choose(1002, 2));
  input(DialogInput::click(IDOK));
  EXPECT_EQ(run_custom_properties(d), IDOK);
  EXPECT_EQ(item(*d, HT("PaperKindMode_mk_color")), 2);
  EXPECT_EQ(item(*d, HT("PaperThick_720")), 1);  // paper 3's default record at 720 dpi
  EXPECT_EQ(settings::SettingsCommitted(), 0);
  ASSERT_EQ(agent().message_boxes().size(), 1u);
  EXPECT_EQ(agent().message_boxes()[0].text,
            u"The paper settings could not be saved in the definition file.\n"
            u"The other settings were saved.");
  EXPECT_FALSE(std::filesystem::exists(working_file()));
}

// Entry 3 has no colour modes, and choosing paper 5 must not refill that list.
TEST_F(CustomSettingsDialog, MonochromePaperChangeKeepsTheColourModeListEmpty) {
  win::WindowView view;
  input(DialogInput::choose(1002, 5));
  look(view);
  input(DialogInput::click(IDCANCEL));
  run_custom_properties(definition("res-color-mem 3\n"));
  EXPECT_EQ(control(view, 1002).selection, 5);
  EXPECT_TRUE(control(view, 1011).items.empty());
  EXPECT_FALSE(control(view, 1011).enabled);
  EXPECT_EQ(control(view, 1012).items.size(), 2u);
}

}  // namespace
}  // namespace lindram::test
