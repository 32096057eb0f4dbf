// The standard and common controls: their messages, and the notifications that user input and
// program changes send (or do not send) to the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/dialog_input.h"
#include "tests/platform/win/recording_dialog.h"
#include "tests/support/scripted_user_agent.h"
#include "tests/support/test_dialogs.h"

namespace {

using lindram::test::heard;
using lindram::test::RecordingDialog;
using lindram::test::ScriptedUserAgent;
using win::DialogInput;
using win::InputResult;
namespace ids = lindram::test;
using Lines = std::vector<std::string>;

// These build the same text the recording dialog writes to heard() for a command, a notification
// and a scroll, so expected lines can be put together from ids and codes.
std::string command(int id, int code) {
  return "command " + std::to_string(id) + " " + std::to_string(code);
}
std::string notify(int id, UINT code) {
  // The code is cast to int so that notification codes above the signed range print as negative
  // numbers.
  return "notify " + std::to_string(id) + " " + std::to_string(static_cast<int>(code));
}
std::string scroll(int id, int code, int position) {
  return "scroll " + std::to_string(id) + " " + std::to_string(code) + " " +
         std::to_string(position);
}

// Gives the control the focus first, so that the lines show only what the input causes.
InputResult input_to(const RecordingDialog& dialog, const DialogInput& input) {
  if (input.control != 0) SetFocus(dialog.item(input.control));
  heard().clear();
  // A control of 0 means the input is not aimed at a control, such as a key sent to the dialog,
  // and the focus is left where it is.
  return win::apply_input(dialog.window(), input);
}

std::u16string text_of(HWND window) {
  // Text longer than 255 characters would be cut; the tests use short texts.
  WCHAR buffer[256];
  GetWindowTextW(window, buffer, 256);
  return buffer;
}

TEST(Buttons, AnAutoCheckBoxTogglesBeforeItsClickIsReported) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  EXPECT_EQ(input_to(dialog, DialogInput::click(ids::kAutoCheck)), InputResult::done);
  // The state in the line is read while the click is handled, so 1 shows that the box toggled
  // first.
  EXPECT_EQ(heard(), Lines{command(ids::kAutoCheck, BN_CLICKED) + " checked 1"});
  input_to(dialog, DialogInput::click(ids::kAutoCheck));
  EXPECT_EQ(heard(), Lines{command(ids::kAutoCheck, BN_CLICKED) + " checked 0"});
  // A plain check box leaves its state to the program.
  input_to(dialog, DialogInput::click(ids::kPlainCheck));
  EXPECT_EQ(heard(), Lines{command(ids::kPlainCheck, BN_CLICKED) + " checked 0"});
}

TEST(Controls, WhatTheProgramSetsNotifiesNothingButAnEditReportsItsText) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  // The entry is added before the record is cleared, so only the calls below are judged.
  dialog.send(ids::kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
  heard().clear();
  CheckDlgButton(dialog.window(), ids::kAutoCheck, BST_CHECKED);
  dialog.send(ids::kList, CB_SETCURSEL, 0);
  dialog.send(ids::kSlider, TBM_SETPOS, TRUE, 40);
  // A check state, a selection and a slider position set by the program produce no lines.
  EXPECT_EQ(heard(), Lines{});
  EXPECT_EQ(IsDlgButtonChecked(dialog.window(), ids::kAutoCheck), BST_CHECKED);

  // Setting an edit's text does send EN_UPDATE and then EN_CHANGE.
  SetDlgItemTextW(dialog.window(), ids::kEdit, u"12");
  EXPECT_EQ(heard(), (Lines{command(ids::kEdit, EN_UPDATE), command(ids::kEdit, EN_CHANGE)}));
}

TEST(Edits, TypingReportsEachCharacterAndTheLimitHoldsForTypingOnly) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  const HWND edit = dialog.item(ids::kEdit);
  SetWindowTextW(edit, u"old");
  // The limit of 3 applies to typing only, as the later SetWindowTextW shows.
  dialog.send(ids::kEdit, EM_LIMITTEXT, 3);
  EXPECT_EQ(input_to(dialog, DialogInput::type(ids::kEdit, u"1234")), InputResult::done);
  EXPECT_EQ(text_of(edit), u"123");
  // Three characters typed over the selected old text: each one change; the fourth refused.
  EXPECT_EQ(heard(), (Lines{command(ids::kEdit, EN_UPDATE), command(ids::kEdit, EN_CHANGE),
                            command(ids::kEdit, EN_UPDATE), command(ids::kEdit, EN_CHANGE),
                            command(ids::kEdit, EN_UPDATE), command(ids::kEdit, EN_CHANGE),
                            command(ids::kEdit, EN_MAXTEXT)}));
  // The view's entry at index 8 is expected to show the caret after the third character.
  EXPECT_EQ(win::view_window(dialog.window()).controls[8].caret, 3);

  // The program may set more than the limit.
  SetWindowTextW(edit, u"123456");
  EXPECT_EQ(text_of(edit), u"123456");
  // Typing an empty text deletes what was there: one change.
  input_to(dialog, DialogInput::type(ids::kEdit, u""));
  EXPECT_EQ(text_of(edit), u"");
  EXPECT_EQ(heard(), (Lines{command(ids::kEdit, EN_UPDATE), command(ids::kEdit, EN_CHANGE)}));
}

TEST(Edits, SelectionAndCaret) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  SetDlgItemTextW(dialog.window(), ids::kEdit, u"hello");
  // Start and end are set to 9, so zeros afterwards prove the message wrote both.
  DWORD start = 9;
  DWORD end = 9;
  dialog.send(ids::kEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
              reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);  // setting the text puts the caret at the start
  EXPECT_EQ(end, 0u);
  struct Case {
    WPARAM from;
    LPARAM to;
    DWORD start;
    DWORD end;
  };
  // A range of 0 to -1 selects all five characters, and an end past the text is cut to its length
  // of 5.
  const Case cases[] = {{1, 3, 1, 3}, {0, -1, 0, 5}, {5, 5, 5, 5}, {2, 99, 2, 5}};
  for (const Case& c : cases) {
    dialog.send(ids::kEdit, EM_SETSEL, c.from, c.to);
    // Without pointers, EM_GETSEL packs the start into the low word and the end into the high word
    // of the result.
    const auto both = static_cast<DWORD>(dialog.send(ids::kEdit, EM_GETSEL));
    EXPECT_EQ(LOWORD(both), c.start) << c.from << ".." << c.to;
    EXPECT_EQ(HIWORD(both), c.end) << c.from << ".." << c.to;
  }
}

TEST(ComboBoxes, AChoiceFromTheOpenListSendsSelectionChangeThenCloseUp) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  for (const char16_t* text : {u"Red", u"Green", u"Blue"}) {
    dialog.send(ids::kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // A choice by index or by text opens the list, changes the selection and closes the list, in
  // that order.
  const Lines choice{command(ids::kList, CBN_DROPDOWN), command(ids::kList, CBN_SELCHANGE),
                     command(ids::kList, CBN_CLOSEUP)};
  EXPECT_EQ(input_to(dialog, DialogInput::choose(ids::kList, 1)), InputResult::done);
  EXPECT_EQ(heard(), choice);
  EXPECT_EQ(dialog.send(ids::kList, CB_GETCURSEL), 1);
  EXPECT_EQ(input_to(dialog, DialogInput::choose(ids::kList, u"Blue")), InputResult::done);
  EXPECT_EQ(heard(), choice);
  EXPECT_EQ(dialog.send(ids::kList, CB_GETCURSEL), 2);
  // The entry already selected, chosen again, is still a choice.
  input_to(dialog, DialogInput::choose(ids::kList, 2));
  EXPECT_EQ(heard(), choice);

  // Opening and closing without a choice sends no selection change and keeps entry 2.
  EXPECT_EQ(input_to(dialog, DialogInput::drop(ids::kList)), InputResult::done);
  EXPECT_EQ(heard(), (Lines{command(ids::kList, CBN_DROPDOWN), command(ids::kList, CBN_CLOSEUP)}));
  EXPECT_EQ(dialog.send(ids::kList, CB_GETCURSEL), 2);

  // Index 3 is past the three entries, and "blue" differs in case from "Blue", so both are refused
  // without a line.
  EXPECT_EQ(input_to(dialog, DialogInput::choose(ids::kList, 3)), InputResult::no_such_entry);
  EXPECT_EQ(input_to(dialog, DialogInput::choose(ids::kList, u"blue")), InputResult::no_such_entry);
  EXPECT_EQ(heard(), Lines{});
}

TEST(ComboBoxes, OnlyAComboBoxWithAnEditFieldTakesTyping) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  // The drop-down list has no edit field, so typing is not applicable. The edit combo reports each
  // character as an edit update followed by an edit change.
  EXPECT_EQ(input_to(dialog, DialogInput::type(ids::kList, u"x")), InputResult::not_applicable);
  EXPECT_EQ(heard(), Lines{});
  EXPECT_EQ(input_to(dialog, DialogInput::type(ids::kEditCombo, u"ab")), InputResult::done);
  EXPECT_EQ(
      heard(),
      (Lines{command(ids::kEditCombo, CBN_EDITUPDATE), command(ids::kEditCombo, CBN_EDITCHANGE),
             command(ids::kEditCombo, CBN_EDITUPDATE), command(ids::kEditCombo, CBN_EDITCHANGE)}));
  EXPECT_EQ(text_of(dialog.item(ids::kEditCombo)), u"ab");
}

TEST(ComboBoxes, EntriesDataAndSearch) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  const auto add = [&](const char16_t* text) {
    return dialog.send(ids::kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  };
  EXPECT_EQ(add(u"White"), 0);
  EXPECT_EQ(add(u"Red"), 1);
  // Inserting at 1 moves Red to 2, which is why the item data is set and read at 2.
  EXPECT_EQ(dialog.send(ids::kList, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"Wine")), 1);
  EXPECT_EQ(dialog.send(ids::kList, CB_SETITEMDATA, 2, 0xFF), CB_OKAY);
  EXPECT_EQ(dialog.send(ids::kList, CB_GETITEMDATA, 2), 0xFF);
  // Index 7 is past the three entries.
  EXPECT_EQ(dialog.send(ids::kList, CB_GETITEMDATA, 7), CB_ERR);

  struct Search {
    UINT message;
    WPARAM after;
    const char16_t* text;
    LRESULT found;
  };
  // A prefix search ignores case and starts after the given index, wrapping round to the start. An
  // exact search also ignores case but needs the whole text.
  const Search searches[] = {
      {CB_FINDSTRING, static_cast<WPARAM>(-1), u"w", 0},
      {CB_FINDSTRING, 0, u"W", 1},   // starts after the entry given
      {CB_FINDSTRING, 1, u"wh", 0},  // and wraps round
      {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), u"red", 2},
      {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), u"Re", CB_ERR},
  };
  for (const Search& s : searches) {
    EXPECT_EQ(dialog.send(ids::kList, s.message, s.after, reinterpret_cast<LPARAM>(s.text)),
              s.found);
  }
  // Selecting by a text that no entry begins with keeps the selection.
  dialog.send(ids::kList, CB_SETCURSEL, 2);
  EXPECT_EQ(dialog.send(ids::kList, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(u"Blue")),
            CB_ERR);
  EXPECT_EQ(dialog.send(ids::kList, CB_GETCURSEL), 2);
  // The combo's own text shows the selected entry.
  EXPECT_EQ(text_of(dialog.item(ids::kList)), u"Red");
  // An index outside the list leaves nothing selected.
  EXPECT_EQ(dialog.send(ids::kList, CB_SETCURSEL, 5), CB_ERR);
  EXPECT_EQ(dialog.send(ids::kList, CB_GETCURSEL), -1);
  dialog.send(ids::kList, CB_RESETCONTENT);
  EXPECT_EQ(dialog.send(ids::kList, CB_GETCOUNT), 0);
  // Nothing in this test, not even the reset, records a line.
  EXPECT_EQ(heard(), Lines{});
}

TEST(ComboBoxes, AnOwnerDrawnListAsksItsOwnerToDrawItsSelectionWhenItPaints) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  // An initial paint settles the dialog, so later paints show only what changed.
  win::paint_invalidated(dialog.window());
  dialog.send(ids::kDrawnList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"White"));
  dialog.send(ids::kDrawnList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Red"));
  heard().clear();
  win::paint_invalidated(dialog.window());
  // With nothing selected the item drawn is -1; after selecting entry 1 it is 1.
  EXPECT_EQ(heard(), Lines{"draw 1004 -1"});
  dialog.send(ids::kDrawnList, CB_SETCURSEL, 1);
  heard().clear();
  win::paint_invalidated(dialog.window());
  EXPECT_EQ(heard(), Lines{"draw 1004 1"});
  // The view draws every entry.
  heard().clear();
  // Viewing the window asks the owner to draw each entry in order, while painting draws only the
  // selection.
  const win::WindowView view = win::view_window(dialog.window());
  EXPECT_EQ(heard(), (Lines{"draw 1004 0", "draw 1004 1"}));
  EXPECT_EQ(view.controls[5].items, (std::vector<std::u16string>{u"White", u"Red"}));
  EXPECT_EQ(view.controls[5].item_drawings.size(), 2u);
}

TEST(Trackbars, RangeTicksPageAndPosition) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  // The first bound is set without a redraw and the second with one.
  dialog.send(ids::kSlider, TBM_SETRANGEMIN, FALSE, -70);
  dialog.send(ids::kSlider, TBM_SETRANGEMAX, TRUE, 70);
  dialog.send(ids::kSlider, TBM_SETTICFREQ, 70);
  // TBM_SETPAGESIZE answers the previous page size, 20, and the new page size is 1.
  EXPECT_EQ(dialog.send(ids::kSlider, TBM_SETPAGESIZE, 0, 1), 20);
  EXPECT_EQ(dialog.send(ids::kSlider, TBM_GETPAGESIZE), 1);
  EXPECT_EQ(dialog.send(ids::kSlider, TBM_GETNUMTICS), 3);  // -70, 0 and 70
  struct Case {
    LPARAM set;
    LRESULT position;
  };
  // Positions outside -70..70 are clamped to the nearer bound.
  for (const Case c : {Case{-5, -5}, Case{-99, -70}, Case{99, 70}}) {
    dialog.send(ids::kSlider, TBM_SETPOS, TRUE, c.set);
    EXPECT_EQ(dialog.send(ids::kSlider, TBM_GETPOS), c.position) << c.set;
  }
  // The range message holds both bounds as signed 16-bit halves.
  dialog.send(ids::kSlider, TBM_SETRANGE, TRUE, MAKELPARAM(static_cast<WORD>(-50), 50));
  EXPECT_EQ(dialog.send(ids::kSlider, TBM_GETRANGEMIN), -50);
  EXPECT_EQ(dialog.send(ids::kSlider, TBM_GETRANGEMAX), 50);
  // The position 70 left over from the loop is clamped to the new maximum of 50.
  EXPECT_EQ(dialog.send(ids::kSlider, TBM_GETPOS), 50);
  EXPECT_EQ(heard(), Lines{});
}

TEST(Trackbars, TheProgramsPositionPaintsOnlyWhenTheLoopPaints) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  win::paint_invalidated(dialog.window());
  heard().clear();
  // Setting a new position only marks the control for repainting; the custom-draw notification
  // arrives with the next paint.
  dialog.send(ids::kSlider, TBM_SETPOS, TRUE, 30);
  EXPECT_EQ(heard(), Lines{});
  win::paint_invalidated(dialog.window());
  EXPECT_EQ(heard(), Lines{notify(ids::kSlider, NM_CUSTOMDRAW)});
  // The same position again does not repaint.
  heard().clear();
  dialog.send(ids::kSlider, TBM_SETPOS, TRUE, 30);
  win::paint_invalidated(dialog.window());
  EXPECT_EQ(heard(), Lines{});
}

TEST(Trackbars, ADragPaintsAsItMovesAndEndsWithAReleasedCapture) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  // The slide to 120 stops at 100, the largest position the key test below reaches with End. The
  // lines show the track, a repaint, the final position, the end of the track and then the
  // released capture.
  EXPECT_EQ(input_to(dialog, DialogInput::slide(ids::kSlider, 120)), InputResult::done);
  EXPECT_EQ(
      heard(),
      (Lines{scroll(ids::kSlider, TB_THUMBTRACK, 100), notify(ids::kSlider, NM_CUSTOMDRAW),
             scroll(ids::kSlider, TB_THUMBPOSITION, 100), scroll(ids::kSlider, TB_ENDTRACK, 0),
             notify(ids::kSlider, NM_RELEASEDCAPTURE)}));
  EXPECT_EQ(dialog.send(ids::kSlider, TBM_GETPOS), 100);
}

TEST(Trackbars, AKeyStepPaintsAndScrollsWithoutAReleasedCapture) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  struct Case {
    UINT key;
    int code;
    LRESULT position;
  };
  // Each position follows from the one before, starting at 0: right gives 1, page down adds 20 for
  // 21, left gives 20, page up gives 0, End gives 100 and Home gives 0.
  const Case cases[] = {{VK_RIGHT, TB_LINEDOWN, 1}, {VK_NEXT, TB_PAGEDOWN, 21},
                        {VK_LEFT, TB_LINEUP, 20},   {VK_PRIOR, TB_PAGEUP, 0},
                        {VK_END, TB_BOTTOM, 100},   {VK_HOME, TB_TOP, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(input_to(dialog, DialogInput::press(c.key, ids::kSlider)), InputResult::done);
    // A key step sends its scroll code with position 0 and has no capture to release, unlike a
    // drag.
    EXPECT_EQ(heard(), (Lines{notify(ids::kSlider, NM_CUSTOMDRAW), scroll(ids::kSlider, c.code, 0),
                              scroll(ids::kSlider, TB_ENDTRACK, 0)}))
        << c.key;
    EXPECT_EQ(dialog.send(ids::kSlider, TBM_GETPOS), c.position) << c.key;
  }
}

TEST(ProgressBars, TheRangeMessageCarriesSixteenBitsPerBound) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kStatus);
  // The progress bar is created at run time on the status dialog.
  const HWND bar = CreateWindowExW(0, win::kProgressClass, u"", WS_CHILD | WS_VISIBLE | WS_BORDER,
                                   15, 25, 300, 20, dialog.window(), nullptr, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  struct Case {
    int upper;
    LRESULT arrives;
  };
  // The bound is masked to 16 bits before packing, so 65536 + 7 arrives as 7.
  for (const Case c : {Case{300, 300}, Case{65535, 65535}, Case{65536 + 7, 7}}) {
    SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(c.upper & 0xFFFF)));
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), c.arrives) << c.upper;
  }
  SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 10));
  SendMessageW(bar, PBM_SETSTEP, 3, 0);
  // Three steps of 3 give 9, inside the range 0..10.
  for (int k = 0; k < 3; ++k) SendMessageW(bar, PBM_STEPIT, 0, 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 9);
  // A position past the maximum is clamped to 10.
  SendMessageW(bar, PBM_SETPOS, 50, 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 10);
}

TEST(Keys, FOneAsksTheDialogForHelpOnTheFocusedControl) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  SetFocus(dialog.item(ids::kEdit));
  heard().clear();
  // The key is aimed at no control, so it goes to the dialog, whose help line names the focused
  // control.
  EXPECT_EQ(win::apply_input(dialog.window(), DialogInput::press(VK_F1)), InputResult::done);
  EXPECT_EQ(heard(), Lines{"help 1007"});
}

TEST(Keys, EnterClicksTheFocusedPushButtonElseTheDefaultOne) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  struct Case {
    int focus;
    Lines heard;
  };
  // Enter on a push button clicks that button; with a check box or an edit focused it clicks IDOK,
  // the default button.
  const Case cases[] = {
      {ids::kHelpButton, {command(ids::kHelpButton, BN_CLICKED) + " checked 0"}},
      {ids::kAutoCheck, {command(IDOK, BN_CLICKED)}},
      {ids::kEdit, {command(IDOK, BN_CLICKED)}},
  };
  for (const Case& c : cases) {
    SetFocus(dialog.item(c.focus));
    heard().clear();
    EXPECT_EQ(win::apply_input(dialog.window(), DialogInput::press(VK_RETURN)), InputResult::done);
    EXPECT_EQ(heard(), c.heard) << c.focus;
  }
  // A disabled default button takes no Enter.
  EnableWindow(dialog.item(IDOK), FALSE);
  SetFocus(dialog.item(ids::kEdit));
  heard().clear();
  // Enter then reports disabled and sends nothing.
  EXPECT_EQ(win::apply_input(dialog.window(), DialogInput::press(VK_RETURN)),
            InputResult::disabled);
  EXPECT_EQ(heard(), Lines{});
}

TEST(Input, IsRefusedByDisabledMissingAndUnfitControls) {
  ScriptedUserAgent agent;
  RecordingDialog dialog(ids::kControls);
  EnableWindow(dialog.item(ids::kAutoCheck), FALSE);
  struct Case {
    const char* name;
    DialogInput input;
    InputResult result;
  };
  // Each refused input returns its reason and records nothing, and the disabled check box stays
  // unchecked afterwards.
  const Case cases[] = {
      {"disabled check box", DialogInput::click(ids::kAutoCheck), InputResult::disabled},
      {"disabled in the template", DialogInput::click(ids::kDisabledButton), InputResult::disabled},
      {"no such control", DialogInput::click(4242), InputResult::no_such_control},
      {"typing into a button", DialogInput::type(ids::kHelpButton, u"x"),
       InputResult::not_applicable},
      {"clicking a text", DialogInput::click(ids::kLabel), InputResult::not_applicable},
      {"clicking a group box", DialogInput::click(ids::kGroup), InputResult::not_applicable},
      {"sliding a list", DialogInput::slide(ids::kList, 3), InputResult::not_applicable},
      {"a key a text does not take", DialogInput::press(VK_RIGHT, ids::kLabel),
       InputResult::not_applicable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard().clear();
    EXPECT_EQ(win::apply_input(dialog.window(), c.input), c.result);
    EXPECT_EQ(heard(), Lines{});
  }
  EXPECT_EQ(IsDlgButtonChecked(dialog.window(), ids::kAutoCheck), BST_UNCHECKED);
  // A disabled dialog takes nothing at all.
  EnableWindow(dialog.window(), FALSE);
  EXPECT_EQ(win::apply_input(dialog.window(), DialogInput::click(IDOK)), InputResult::disabled);
  EXPECT_EQ(win::apply_input(dialog.window(), DialogInput::close()), InputResult::disabled);
}

}  // namespace
