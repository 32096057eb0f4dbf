// Modal and modeless dialogs from templates, the modal run's use of the user agent, and the
// system's event rules for the standard controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/dialog_input.h"
#include "tests/platform/win/recording_dialog.h"
#include "tests/support/scripted_user_agent.h"
#include "tests/support/test_dialogs.h"

namespace {

using lindram::test::heard;
using lindram::test::recording_procedure;
using lindram::test::ScriptedUserAgent;
using lindram::test::test_dialogs;
using win::DialogInput;
namespace ids = lindram::test;

// Clears heard() before each run, so what the recording procedure logs belongs to this run only,
// then runs the template modally and returns whatever DialogBoxParamW gives back.
INT_PTR run(UINT dialog_id, HWND owner = nullptr) {
  heard().clear();
  return DialogBoxParamW(test_dialogs(), MAKEINTRESOURCEW(dialog_id), owner, &recording_procedure,
                         0);
}

// Each row pairs one scripted input with the result the modal run must return. For example,
// pressing Enter must end the run as if OK were clicked, and the close box as if Cancel were.
TEST(ModalRun, EndsWithTheResultOfEndDialog) {
  struct Case {
    const char* name;
    DialogInput input;
    INT_PTR result;
  };
  const Case cases[] = {
      {"OK button", DialogInput::click(IDOK), IDOK},
      {"Cancel button", DialogInput::click(IDCANCEL), IDCANCEL},
      {"Enter", DialogInput::press(VK_RETURN), IDOK},
      {"Escape", DialogInput::press(VK_ESCAPE), IDCANCEL},
      {"close box", DialogInput::close(), IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new agent per row keeps one row's script from leaking into the next. The pending_inputs
    // check below proves the run took exactly the one scripted input.
    ScriptedUserAgent agent;
    agent.input(c.input);
    EXPECT_EQ(run(ids::kSmall), c.result);
    EXPECT_EQ(agent.pending_inputs(), 0u);
  }
}

// The agent has no inputs at all. Once the script runs out, the run ends with IDCANCEL, the same
// result as pressing Escape.
TEST(ModalRun, AScriptThatRunsOutCancels) {
  ScriptedUserAgent agent;
  EXPECT_EQ(run(ids::kSmall), IDCANCEL);
}

// The test expects the run to return -1 when test_dialogs() has no template with id 999.
TEST(ModalRun, AMissingTemplateGivesMinusOne) {
  ScriptedUserAgent agent;
  EXPECT_EQ(run(999), -1);
}

// The step callback runs while the dialog is up. It checks that the owner is disabled, that it
// owns the dialog and that the dialog is active. After the run the owner must be enabled again,
// the dialog handle dead and the owner still alive.
TEST(ModalRun, DisablesTheOwnerForTheRunAndDestroysTheDialogAfter) {
  ScriptedUserAgent agent;
  const HWND owner = CreateWindowExW(0, u"HostWindow", u"Host", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                     100, nullptr, nullptr, nullptr, nullptr);
  HWND seen = nullptr;
  agent.step([&](HWND dialog) {
    seen = dialog;
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    EXPECT_EQ(GetActiveWindow(), dialog);
  });
  agent.input(DialogInput::click(IDOK));
  EXPECT_EQ(run(ids::kSmall, owner), IDOK);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_TRUE(IsWindow(owner));
  // An owner that was disabled before stays so.
  EnableWindow(owner, FALSE);
  // Nothing is left in the script, so this run ends by running out, which gives IDCANCEL as in
  // AScriptThatRunsOutCancels.
  EXPECT_EQ(run(ids::kSmall, owner), IDCANCEL);
  EXPECT_FALSE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

// Accepts WM_INITDIALOG by returning TRUE and throws on the IDOK command. Enter maps to IDOK, as
// the first test shows, so a scripted Enter reaches the throw.
INT_PTR throwing_procedure(HWND /*dialog*/, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  if (message == WM_COMMAND && LOWORD(wparam) == IDOK) throw std::runtime_error("handler");
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The exception must come out of DialogBoxParamW, and the run must still undo its setup: the owner
// is enabled again and the dialog it created is gone.
TEST(ModalRun, AHandlerThatThrowsLeavesTheOwnerEnabledAndNoDialogBehind) {
  ScriptedUserAgent agent;
  const HWND owner = CreateWindowExW(0, u"HostWindow", u"Host", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                     100, nullptr, nullptr, nullptr, nullptr);
  HWND seen = nullptr;
  agent.step([&](HWND dialog) { seen = dialog; });
  agent.input(DialogInput::press(VK_RETURN));
  EXPECT_THROW(
      DialogBoxParamW(test_dialogs(), MAKEINTRESOURCEW(ids::kSmall), owner, &throwing_procedure, 0),
      std::runtime_error);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(seen));
  DestroyWindow(owner);
}

// Runs the small dialog modally from the Help button of the outer one.
INT_PTR nesting_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Logs the inner run's result as "inner N" in heard() and returns TRUE so the Help click counts
  // as handled. Every other message goes on to recording_procedure.
  if (message == WM_COMMAND && LOWORD(wparam) == ids::kHelpButton) {
    heard().push_back("inner " +
                      std::to_string(DialogBoxParamW(test_dialogs(), MAKEINTRESOURCEW(ids::kSmall),
                                                     dialog, &recording_procedure, 0)));
    return TRUE;
  }
  return recording_procedure(dialog, message, wparam, lparam);
}

// The four inputs are taken in order. Help opens the inner dialog. The AutoCheck click reaches the
// inner dialog and is refused. OK ends the inner run, logged as "inner 1" since IDOK is 1. Cancel
// ends the outer run.
TEST(ModalRun, ANestedRunTakesTheInputsUntilItEnds) {
  ScriptedUserAgent agent;
  agent.input(DialogInput::click(ids::kHelpButton));
  agent.input(DialogInput::click(ids::kAutoCheck));  // no such control in the inner dialog
  agent.input(DialogInput::click(IDOK));             // ends the inner run
  agent.input(DialogInput::click(IDCANCEL));         // ends the outer run
  // Cleared by hand because this run calls DialogBoxParamW directly instead of going through
  // run().
  heard().clear();
  EXPECT_EQ(DialogBoxParamW(test_dialogs(), MAKEINTRESOURCEW(ids::kControls), nullptr,
                            &nesting_procedure, 0),
            IDCANCEL);
  // asking_dialogs() keeps one entry per input handed out. Entries 1 and 2 went to the inner
  // dialog, and entries 0 and 3 to the outer one.
  ASSERT_EQ(agent.asking_dialogs().size(), 4u);
  EXPECT_EQ(agent.asking_dialogs()[1], agent.asking_dialogs()[2]);
  EXPECT_NE(agent.asking_dialogs()[0], agent.asking_dialogs()[1]);
  EXPECT_EQ(agent.asking_dialogs()[0], agent.asking_dialogs()[3]);
  ASSERT_EQ(agent.refusals().size(), 1u);
  EXPECT_EQ(agent.refusals()[0].why, win::InputResult::no_such_control);
  EXPECT_NE(std::find(heard().begin(), heard().end(), "inner 1"), heard().end());
}

// Only the click on the disabled button is refused, with reason disabled. Typing into the edit box
// is accepted, so exactly one refusal is recorded and OK still ends the run.
TEST(ModalRun, RefusedInputIsToldToTheAgentAndChangesNothing) {
  ScriptedUserAgent agent;
  agent.input(DialogInput::click(ids::kDisabledButton));
  agent.input(DialogInput::type(ids::kEdit, u"5"));
  agent.input(DialogInput::click(IDOK));
  EXPECT_EQ(run(ids::kControls), IDOK);
  ASSERT_EQ(agent.refusals().size(), 1u);
  EXPECT_EQ(agent.refusals()[0].input.control, ids::kDisabledButton);
  EXPECT_EQ(agent.refusals()[0].why, win::InputResult::disabled);
}

// A modeless dialog is shown at creation and stays a live window until DestroyWindow. The agent's
// window events must begin with created, end with destroyed, and concern only this dialog.
TEST(ModelessDialogs, TheAgentWatchesThemFromCreationToDestruction) {
  ScriptedUserAgent agent;
  const HWND dialog = CreateDialogParamW(test_dialogs(), MAKEINTRESOURCEW(ids::kStatus), nullptr,
                                         &recording_procedure, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog));
  const HWND bar = CreateWindowExW(0, win::kProgressClass, u"", WS_CHILD | WS_VISIBLE, 15, 25, 300,
                                   20, dialog, nullptr, nullptr, nullptr);
  SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 300));
  SendMessageW(bar, PBM_STEPIT, 0, 0);
  SetWindowTextW(dialog, u"Print Spool Status (3 Copies)");

  const win::WindowView view = win::view_window(dialog);
  EXPECT_EQ(view.title, u"Print Spool Status (3 Copies)");
  ASSERT_EQ(view.controls.size(), 3u);
  EXPECT_EQ(view.controls[2].kind, u"progress bar");
  // PBM_STEPIT advances by the bar's step, which defaults to 10. So one step inside the range
  // 0..300 moves the position from 0 to 10.
  EXPECT_EQ(view.controls[2].position, 10);
  EXPECT_EQ(view.controls[2].maximum, 300);

  EXPECT_EQ(GetActiveWindow(), dialog);
  EndDialog(dialog, 0);  // a modeless dialog is hidden, not destroyed
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  DestroyWindow(dialog);
  EXPECT_FALSE(IsWindow(dialog));
  // Destroying the dialog also destroyed the progress bar that was created as its child.
  EXPECT_FALSE(IsWindow(bar));

  const auto& events = agent.window_events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front().event, win::WindowEvent::created);
  EXPECT_EQ(events.back().event, win::WindowEvent::destroyed);
  for (const auto& event : events) EXPECT_EQ(event.window, dialog);
  EXPECT_GE(std::count_if(events.begin(), events.end(),
                          [](const auto& e) { return e.event == win::WindowEvent::changed; }),
            3);
}

// A modal run took the scripted OK but produced no window events, so a watcher only hears about
// modeless dialogs.
TEST(ModelessDialogs, AModalRunTellsTheWatcherNothing) {
  ScriptedUserAgent agent;
  agent.input(DialogInput::click(IDOK));
  run(ids::kSmall);
  EXPECT_TRUE(agent.window_events().empty());
}

}  // namespace
