/*
 * Records, as text lines in `heard`, what a dialog procedure is sent: commands with the check
 * state of clicked buttons, notifications, scrolls, owner-draw requests and help. Tests can then
 * compare the lines to what they expect. `RecordingDialog` creates a dialog from a
 * `test_dialogs()` template with this procedure, clears `heard` once creation is done, and
 * destroys the window when it goes out of scope.
 */
#include "tests/platform/win/recording_dialog.h"

#include "tests/support/test_dialogs.h"

namespace lindram::test {

// One log shared by every recording dialog; each new `RecordingDialog` empties it.
std::vector<std::string>& heard() {
  static std::vector<std::string> lines;
  return lines;
}

INT_PTR recording_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // TRUE lets the dialog manager give the default control the focus.
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const int code = HIWORD(wparam);
      std::string line = "command " + std::to_string(id) + " " + std::to_string(code);
      const HWND control = reinterpret_cast<HWND>(lparam);
      // Only button clicks from a real control, other than OK and Cancel, add the check state,
      // read after the click: "command 5 0 checked 1".
      if (control != nullptr && code == BN_CLICKED && id != IDOK && id != IDCANCEL) {
        line += " checked " + std::to_string(SendMessageW(control, BM_GETCHECK, 0, 0));
      }
      heard().push_back(line);
      // OK and Cancel clicks end the dialog with their own id as the result.
      if (code == BN_CLICKED && (id == IDOK || id == IDCANCEL)) EndDialog(dialog, id);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      // The code is printed as an int so that notification codes defined as negative values show
      // their sign.
      heard().push_back("notify " + std::to_string(header->idFrom) + " " +
                        std::to_string(static_cast<int>(header->code)));
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Logged as "scroll <control id> <request> <position>", taken from the low and high words of
      // `wparam`.
      heard().push_back("scroll " + std::to_string(GetDlgCtrlID(reinterpret_cast<HWND>(lparam))) +
                        " " + std::to_string(LOWORD(wparam)) + " " +
                        std::to_string(HIWORD(wparam)));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      // The item id is printed as an int so an empty item shows as -1.
      heard().push_back("draw " + std::to_string(item->CtlID) + " " +
                        std::to_string(static_cast<int>(item->itemID)));
      return TRUE;
    }
    case WM_HELP:
      heard().push_back("help " + std::to_string(reinterpret_cast<HELPINFO*>(lparam)->iCtrlId));
      return TRUE;
    // FALSE leaves every other message to the default dialog handling.
    default: return FALSE;
  }
}

RecordingDialog::RecordingDialog(UINT template_id)
    : window_(CreateDialogParamW(test_dialogs(), MAKEINTRESOURCEW(template_id), nullptr,
                                 &recording_procedure, 0)) {
  // Cleared after the window exists, so anything logged while it was being created is dropped.
  heard().clear();
}

RecordingDialog::~RecordingDialog() {
  // A window that no longer exists, or was never created, is skipped.
  if (IsWindow(window_)) DestroyWindow(window_);
}

}  // namespace lindram::test
