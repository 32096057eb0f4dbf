// Inside win32.dll only: the record behind a window handle and the helpers the control classes
// share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace win::detail {

// A control class's own state (text of a list, range of a trackbar...).
struct ControlState {
  ControlState() = default;
  ControlState(const ControlState&) = delete;
  ControlState& operator=(const ControlState&) = delete;
  virtual ~ControlState() = default;
};

struct Window {
  HWND handle = nullptr;
  std::u16string class_name;
  std::u16string text;
  DWORD style = 0;
  DWORD ex_style = 0;
  int id = 0;
  DWORD help_context = 0;  // the help context id F1 reports
  RECT rect{};
  HWND parent = nullptr;  // children
  HWND owner = nullptr;   // top-level windows
  std::vector<HWND> children;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  LONG_PTR user_data = 0;
  bool invalid = false;
  bool destroying = false;

  // Dialogs.
  bool is_dialog = false;
  bool modal = false;
  bool announced = false;  // a modeless dialog told the agent it exists
  DLGPROC dialog_procedure = nullptr;
  LONG_PTR message_result = 0;
  LONG_PTR dialog_user = 0;
  bool ended = false;
  INT_PTR result = 0;
  const DialogTemplate* dialog_template = nullptr;
  UINT image_id = 0;  // pictures

  std::unique_ptr<ControlState> state;
};

// The record of a live window; null for anything else.
Window* find(HWND window);

template <typename State>
State* state_of(HWND window) {
  Window* record = find(window);
  return record != nullptr ? dynamic_cast<State*>(record->state.get()) : nullptr;
}

// A control tells its parent: WM_COMMAND with its id and the code.
void command_to_parent(HWND control, WORD code);
// A common control tells its parent: WM_NOTIFY with a bare header; returns the parent's answer.
LRESULT notify_parent(HWND control, UINT code);

// Something the user can see changed in the window: a modeless dialog's watcher hears of it.
void window_changed(HWND window);

// Whether the window and every parent of it are enabled.
bool enabled_with_parents(HWND window);

// The class procedures and their states.
struct ControlClass {
  const char16_t* name;
  WNDPROC procedure;
  std::unique_ptr<ControlState> (*make_state)();
};
const ControlClass* find_class(std::u16string_view name);

LRESULT button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT static_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT edit_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT combo_box_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT trackbar_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT progress_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

std::unique_ptr<ControlState> make_button_state();
std::unique_ptr<ControlState> make_edit_state();
std::unique_ptr<ControlState> make_combo_box_state();
std::unique_ptr<ControlState> make_trackbar_state();
std::unique_ptr<ControlState> make_progress_state();

// User input to a control, used by apply_input; each returns false when the control does not
// take it.
bool click_button(HWND button);
bool type_into_edit(HWND edit, std::u16string_view text);
int edit_caret(HWND edit);
bool type_into_combo_box(HWND combo, std::u16string_view text);
bool choose_in_combo_box(HWND combo, int index);
bool drop_combo_box(HWND combo);
int find_combo_box_entry(HWND combo, std::u16string_view text);
bool slide_trackbar(HWND trackbar, int position);
bool key_to_trackbar(HWND trackbar, UINT key);

// Owner-drawn lists: each entry drawn into a fresh recording context.
std::vector<std::vector<GdiRecord>> draw_combo_box_entries(HWND combo);

// A recording device context for painting a window, and its release.
HDC paint_dc(HWND window);

}  // namespace win::detail
