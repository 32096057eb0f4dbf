// Modal and modeless dialogs from templates, the modal run's use of the user agent, and the
// system's event rules for the standard controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/dialog_input.h"
#include "tests/support/scripted_user_agent.h"
#include "tests/support/test_dialogs.h"

namespace {

using lindram::test::ScriptedUserAgent;
using lindram::test::test_dialogs;
using win::DialogInput;
namespace ids = lindram::test;

// What a dialog procedure heard, as "WM_COMMAND id code" or "WM_NOTIFY id code" lines.
std::vector<std::string>& heard() {
  static std::vector<std::string> lines;
  return lines;
}

// Ends on OK and Cancel; records the control notifications it gets.
INT_PTR recording_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const int code = HIWORD(wparam);
      heard().push_back("command " + std::to_string(id) + " " + std::to_string(code));
      if (code == BN_CLICKED && (id == IDOK || id == IDCANCEL)) EndDialog(dialog, id);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      heard().push_back("notify " + std::to_string(header->idFrom) + " " +
                        std::to_string(static_cast<int>(header->code)));
      return TRUE;
    }
    case WM_HELP:
      heard().push_back("help " + std::to_string(reinterpret_cast<HELPINFO*>(lparam)->iCtrlId));
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR run(UINT dialog_id, HWND owner = nullptr) {
  heard().clear();
  return DialogBoxParamW(test_dialogs(), MAKEINTRESOURCEW(dialog_id), owner, &recording_procedure,
                         0);
}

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
    ScriptedUserAgent agent;
    agent.input(c.input);
    EXPECT_EQ(run(ids::kSmall), c.result);
    EXPECT_EQ(agent.pending_inputs(), 0u);
  }
}

TEST(ModalRun, AScriptThatRunsOutCancels) {
  ScriptedUserAgent agent;
  EXPECT_EQ(run(ids::kSmall), IDCANCEL);
}

TEST(ModalRun, AMissingTemplateGivesMinusOne) {
  ScriptedUserAgent agent;
  EXPECT_EQ(run(999), -1);
}

}  // namespace
