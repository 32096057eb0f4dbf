/*
 * Tests the Paper Config dialog, run modally with no parent on the process-wide Paper Config
 * values that the fixture resets. Each test queues inputs and looks for the scripted agent, then
 * runs the dialog: OK is expected to store the shown values and Cancel to leave them. The cases
 * cover how typed text is filtered and clamped, how sliders and edits follow each other, how Reset
 * picks the defaults of the current paper slot, and how stored values beyond a range are shown.
 */
#include "settings/dlg_detail_setting.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/release/host_text.h"
#include "platform/win/dialog.h"
#include "platform/win/text_encoding.h"
#include "settings/paper_config_values.h"
#include "tests/settings/dialog_fixture.h"

namespace lindram::test {
namespace {

using win::DialogInput;

class PaperConfigDialog : public DialogFixture {
 protected:
  int run() {
    // A fresh dialog each run, so nothing carries over from the previous run.
    CDlgDetailSetting dialog(nullptr);
    return static_cast<int>(dialog.DoModal());
  }
  // Types into an edit, looks, and confirms.
  win::WindowView typed(int edit, const char16_t* text) {
    win::WindowView view;
    input(DialogInput::type(edit, text));
    look(view);
    input(DialogInput::click(IDOK));
    EXPECT_EQ(run(), IDOK);
    return view;
  }
};

TEST_F(PaperConfigDialog, TypedValuesAreCheckedAsTheyChange) {
  // A lone "-" is kept but counts as 0; "5x" loses its letter; 99 and -99 show as their bounds 60
  // and -70; "a" empties the edit; paper_thick has no slider and is held to 1 through 15, so 0
  // becomes 1 and 16 becomes 15.
  const struct {
    int edit;
    const char16_t* text;
    const char16_t* shown;
    int slider;  // 0: none
    int value;
    std::int32_t settings::Paper_Config_Values::*member;
  } cases[] = {
      {1036, u"-", u"-", 1034, 0, &settings::Paper_Config_Values::ink_density},
      {1036, u"-5", u"-5", 1034, -5, &settings::Paper_Config_Values::ink_density},
      {1036, u"+5", u"+5", 1034, 5, &settings::Paper_Config_Values::ink_density},
      {1035, u"5x", u"5", 1039, 5, &settings::Paper_Config_Values::feed_offset},
      {1044, u"99", u"60", 1043, 60, &settings::Paper_Config_Values::page_drying},
      {1035, u"-99", u"-70", 1039, -70, &settings::Paper_Config_Values::feed_offset},
      {1037, u"a", u"", 1038, 0, &settings::Paper_Config_Values::delay_time},
      {1033, u"0", u"1", 0, 1, &settings::Paper_Config_Values::paper_thick},
      {1033, u"16", u"15", 0, 15, &settings::Paper_Config_Values::paper_thick},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(win::to_utf8(c.text));
    // Defaults again for each case, so one case's stored value cannot reach the next.
    settings::SetPaperConfigValues({});
    const auto view = typed(c.edit, c.text);
    EXPECT_EQ(control(view, c.edit).text, c.shown);
    if (c.slider != 0) {
      EXPECT_EQ(control(view, c.slider).position, c.value);
    }
    // The member pointer picks the field that the case's edit stores into.
    EXPECT_EQ(settings::PaperConfigValues().*c.member, c.value);
  }
}

TEST_F(PaperConfigDialog, ATextSetWholeKeepsItsLeadingZero) {
  // Typed a key at a time, "0" would become "1" before the "7" came; pasted, it arrives whole.
  win::WindowView view;
  // SetDlgItemTextW sets the whole text in one step, so "07" is checked once and keeps its zero,
  // storing 7.
  agent().step([](HWND dialog) { SetDlgItemTextW(dialog, 1033, u"07"); });
  look(view);
  input(DialogInput::click(IDOK));
  ASSERT_EQ(run(), IDOK);
  EXPECT_EQ(control(view, 1033).text, u"07");
  EXPECT_EQ(settings::PaperConfigValues().paper_thick, 7);
}

TEST_F(PaperConfigDialog, ABadFirstCharacterReShowsTheOtherControls) {
  // Stored values the untouched controls are expected to show again.
  settings::SetPaperConfigValues({2, -3, 4, 5, 6, 7, 3, 1});
  win::WindowView view;
  input(DialogInput::type(1036, u"-12"));
  // A bad first character in 1037 empties that edit, while the others keep what they showed: the
  // typed -12, the stored -3 and selection 2.
  input(DialogInput::type(1037, u"x"));
  look(view);
  input(DialogInput::click(IDCANCEL));
  run();
  EXPECT_EQ(control(view, 1037).text, u"");
  EXPECT_EQ(control(view, 1036).text, u"-12");
  EXPECT_EQ(control(view, 1035).text, u"-3");
  // Checks that the 1032 control, not edited in this test, still shows its stored selection after
  // the re-show.
  EXPECT_EQ(control(view, 1032).selection, 2);
}

TEST_F(PaperConfigDialog, ResetTakesTheDefaultsOfAnySlotAndCancelKeepsTheValues) {
  const struct {
    int slot;
    int page_drying;
    int paper_thick;
    const char16_t* thick_text;
  } cases[] = {
      {1, 14, 1, u"1"}, {21, 14, 1, u"1"}, {3, 0, 2, u"2"},       {10, 0, 1, u"1"},
      {80, 0, 1, u"1"}, {-1, 0, 1, u"1"},  {INT_MAX, 0, 1, u"1"},
  };
  const settings::Paper_Config_Values before{1, 2, 3, 4, 5, 6, 2, 3};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    settings::SetPaperConfigValues(before);
    settings::SetCurrentPaperSlot(c.slot);
    win::WindowView view;
    input(DialogInput::click(1031));
    look(view);
    input(DialogInput::click(IDCANCEL));
    EXPECT_EQ(run(), IDCANCEL);
    // Reset only changes what the dialog shows; Cancel keeps the stored values.
    EXPECT_EQ(settings::PaperConfigValues(), before);
    EXPECT_EQ(control(view, 1044).text, std::u16string(c.page_drying == 14 ? u"14" : u"0"));
    EXPECT_EQ(control(view, 1033).text, c.thick_text);
    EXPECT_EQ(control(view, 1036).text, u"0");
    EXPECT_EQ(control(view, 1040).position, 0);

    // Reset again with OK stores that slot's defaults.
    input(DialogInput::click(1031));
    input(DialogInput::click(IDOK));
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(settings::PaperConfigValues().page_drying, c.page_drying);
    EXPECT_EQ(settings::PaperConfigValues().paper_thick, c.paper_thick);
  }
}

TEST_F(PaperConfigDialog, SlidersGiveTheirValues) {
  win::WindowView dragged;
  // Dragging 1039 to 30 writes 30 into its edit 1035, seen in the look.
  input(DialogInput::slide(1039, 30));
  look(dragged);
  input(DialogInput::slide(1040, 3));
  input(DialogInput::press(VK_LEFT, 1040));  // a keyboard step: no capture is released
  input(DialogInput::click(IDOK));
  ASSERT_EQ(run(), IDOK);
  EXPECT_EQ(control(dragged, 1035).text, u"30");
  EXPECT_EQ(settings::PaperConfigValues().feed_offset, 30);
  // Slid to 3 and stepped left once by keyboard, vacuum is stored as 2.
  EXPECT_EQ(settings::PaperConfigValues().vacuum, 2);
}

TEST_F(PaperConfigDialog, ValuesOutOfRangeAreShownAtTheirBound) {
  settings::Paper_Config_Values values;
  values.ink_density = 80;
  values.paper_thick = 1;
  settings::SetPaperConfigValues(values);
  win::WindowView view;
  look(view);
  input(DialogInput::click(IDOK));
  ASSERT_EQ(run(), IDOK);
  // 80 shows as the bound 50 with no message.
  EXPECT_EQ(control(view, 1036).text, u"50");
  EXPECT_EQ(settings::PaperConfigValues().ink_density, 50);
  EXPECT_TRUE(agent().message_boxes().empty());

  values.ink_density = -100;  // longer than the edit takes: one message, then the bound
  settings::SetPaperConfigValues(values);
  look(view);
  input(DialogInput::click(IDOK));
  ASSERT_EQ(run(), IDOK);
  EXPECT_EQ(control(view, 1036).text, u"-50");
  EXPECT_EQ(agent().message_boxes().size(), 1u);
  EXPECT_EQ(settings::PaperConfigValues().ink_density, -50);
}

}  // namespace
}  // namespace lindram::test
