// A modeless dialog of the test templates whose procedure records what it hears, for tests
// that drive controls directly.
#pragma once

#include <string>
#include <vector>

#include "platform/win/dialog.h"

namespace lindram::test {

// What the dialog procedure heard, one line per message: "command <id> <code>",
// "notify <id> <code>", "scroll <id> <code> <position>", "draw <id> <item>", "help <id>".
// Commands are also checked against check boxes: "command <id> <code> checked <state>".
std::vector<std::string>& heard();

// The procedure: records, and ends the dialog on OK and Cancel.
INT_PTR recording_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Creates the template modeless (its lines cleared) and destroys it with itself.
class RecordingDialog {
 public:
  explicit RecordingDialog(UINT template_id);
  RecordingDialog(const RecordingDialog&) = delete;
  RecordingDialog& operator=(const RecordingDialog&) = delete;
  ~RecordingDialog();

  HWND window() const { return window_; }
  HWND item(int id) const { return GetDlgItem(window_, id); }
  LRESULT send(int id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
    return SendMessageW(item(id), message, wparam, lparam);
  }

 private:
  HWND window_;
};

}  // namespace lindram::test
