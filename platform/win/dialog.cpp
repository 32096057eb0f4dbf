/*
 * Builds dialogs from a module's templates and runs modal ones. create_dialog makes the dialog
 * window hidden, creates each template item as a child, sends WM_INITDIALOG and only then shows
 * it. DialogBoxParamW disables the top-level owner, creates the dialog and feeds it the user
 * agent's inputs until EndDialog marks it ended, then re-enables the owner and destroys it.
 * Handlers may destroy the dialog at any call, so each step looks its record up again instead of
 * keeping it.
 */
#include "platform/win/dialog.h"

#include "platform/win/last_error.h"
#include "platform/win/modules.h"
#include "platform/win/user_agent.h"
#include "platform/win/window_internal.h"

namespace {

using win::detail::find;
using win::detail::Window;

// Called once per round of the outermost modal loop, when set.
void (*idle_hook)() = nullptr;
// Number of DialogBoxParamW runs in progress, nested ones included.
int modal_depth = 0;

// Messages whose answer is the dialog procedure's own result rather than DWLP_MSGRESULT.
bool answers_directly(UINT message) { return message == WM_INITDIALOG; }

// The first child, in creation order, that is a tab stop, enabled and visible; null when there is
// none.
HWND first_tab_stop(HWND dialog) {
  Window* record = find(dialog);
  if (record == nullptr) return nullptr;
  for (HWND child : record->children) {
    Window* item = find(child);
    if (item != nullptr && (item->style & WS_TABSTOP) != 0 && (item->style & WS_DISABLED) == 0 &&
        (item->style & WS_VISIBLE) != 0) {
      return child;
    }
  }
  return nullptr;
}

HWND create_dialog(HINSTANCE instance, const WCHAR* template_name, HWND parent, DLGPROC procedure,
                   LPARAM param, bool modal) {
  // Only integer resource ids are looked up; a named template fails with
  // ERROR_RESOURCE_DATA_NOT_FOUND.
  if (!IS_INTRESOURCE(template_name)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(template_name));
  const win::DialogTemplate* dialog_template = win::find_dialog_template(instance, id);
  if (dialog_template == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  if (parent != nullptr && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // WS_VISIBLE is stripped so the controls are created and WM_INITDIALOG handled before the dialog
  // is shown.
  const HWND dialog = CreateWindowExW(
      0, win::kDialogClass, dialog_template->caption, dialog_template->style & ~WS_VISIBLE,
      win::dialog_units_to_pixels_x(dialog_template->x),
      win::dialog_units_to_pixels_y(dialog_template->y),
      win::dialog_units_to_pixels_x(dialog_template->cx),
      win::dialog_units_to_pixels_y(dialog_template->cy), parent, nullptr, instance, nullptr);
  if (dialog == nullptr) return nullptr;
  Window* record = find(dialog);
  record->is_dialog = true;
  record->modal = modal;
  record->dialog_procedure = procedure;
  record->dialog_template = dialog_template;
  SendMessageW(dialog, WM_SETFONT, 0, FALSE);
  for (const win::DialogItemTemplate& item : dialog_template->items) {
    const HWND control = CreateWindowExW(
        0, item.window_class, item.text, item.style | WS_CHILD,
        win::dialog_units_to_pixels_x(item.x), win::dialog_units_to_pixels_y(item.y),
        win::dialog_units_to_pixels_x(item.cx), win::dialog_units_to_pixels_y(item.cy), dialog,
        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), instance, nullptr);
    if (Window* control_record = find(control); control_record != nullptr) {
      control_record->image_id = item.image_id;
    }
    // Creating a control may run the dialog's handlers, which can destroy it; then creation stops
    // and null is answered.
    if (find(dialog) == nullptr) return nullptr;
  }
  const HWND focus = first_tab_stop(dialog);
  // A nonzero WM_INITDIALOG answer asks for the default focus, looked up again because the
  // procedure may have changed the controls.
  if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param) != 0 &&
      find(dialog) != nullptr) {
    SetFocus(first_tab_stop(dialog));
  }
  record = find(dialog);
  if (record == nullptr) return nullptr;
  // A dialog ended during WM_INITDIALOG is not shown.
  if ((dialog_template->style & WS_VISIBLE) != 0 && !record->ended) ShowWindow(dialog, SW_SHOW);
  // Only modeless dialogs are announced here.
  if (!modal) {
    record->announced = true;
    win::user_agent().window_event(dialog, win::WindowEvent::created);
  }
  return dialog;
}

// Ends the modal run's bookkeeping whatever way the run leaves: the owner is enabled again and
// the dialog destroyed.
class ModalRun {
 public:
  // Disables the owner only when it was enabled, and the destructor re-enables it only in that
  // case.
  explicit ModalRun(HWND owner) : owner_(owner) {
    owner_was_enabled_ = owner_ != nullptr && IsWindowEnabled(owner_) != FALSE;
    if (owner_was_enabled_) EnableWindow(owner_, FALSE);
  }
  void set_dialog(HWND dialog) { dialog_ = dialog; }
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;
  // Runs on every return from DialogBoxParamW, so early returns also destroy the dialog and
  // restore the owner.
  ~ModalRun() {
    if (owner_was_enabled_) EnableWindow(owner_, TRUE);
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
  }

 private:
  HWND dialog_ = nullptr;
  HWND owner_;
  bool owner_was_enabled_ = false;
};

}  // namespace

HWND CreateDialogParamW(HINSTANCE instance, const WCHAR* template_name, HWND parent,
                        DLGPROC procedure, LPARAM param) {
  return create_dialog(instance, template_name, parent, procedure, param, false);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, const WCHAR* template_name, HWND parent,
                        DLGPROC procedure, LPARAM param) {
  // The owner of a dialog is a top-level window.
  while (parent != nullptr && find(parent) != nullptr && find(parent)->parent != nullptr) {
    parent = find(parent)->parent;
  }
  // The owner is disabled before the dialog exists, so its handlers already see it disabled.
  ModalRun run(parent);
  ++modal_depth;
  // Undoes the increment on every return path.
  struct Depth {
    ~Depth() { --modal_depth; }
  } depth;
  const HWND dialog = create_dialog(instance, template_name, parent, procedure, param, true);
  // A dialog that could not be created answers -1.
  if (dialog == nullptr) return -1;
  run.set_dialog(dialog);
  // A modal dialog is shown whether or not its template says visible, as the system's is.
  if (find(dialog) != nullptr && !find(dialog)->ended) ShowWindow(dialog, SW_SHOW);
  win::UserAgent& agent = win::user_agent();
  bool ran_out = false;
  for (;;) {
    Window* record = find(dialog);
    // A dialog destroyed without EndDialog answers 0.
    if (record == nullptr) return 0;
    if (record->ended) return record->result;
    win::paint_invalidated(dialog);
    record = find(dialog);
    if (record == nullptr || record->ended) continue;
    // Only the outermost run is idle: a handler that runs a nested dialog may still hold what
    // the hook frees.
    if (idle_hook != nullptr && modal_depth == 1) idle_hook();
    if (ran_out) {
      // Still open after the close box: the user has gone, the run ends as a cancel.
      EndDialog(dialog, IDCANCEL);
      continue;
    }
    const std::optional<win::DialogInput> input = agent.next_input(dialog);
    if (!input) {
      ran_out = true;
      // With no more input the close box is pressed once; the next round ends the run as a cancel
      // if the dialog is still open.
      SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      continue;
    }
    const win::InputResult result = win::apply_input(dialog, *input);
    // Input the dialog refuses is reported to the agent and the loop carries on.
    if (result != win::InputResult::done) agent.input_refused(dialog, *input, result);
  }
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  Window* record = find(dialog);
  if (record == nullptr || !record->is_dialog) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Only marks the result; a modal dialog is destroyed by its run's loop, while a modeless one is
  // just hidden.
  record->ended = true;
  record->result = result;
  if (!record->modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* record = find(dialog);
  if (record == nullptr) return 0;
  if (record->dialog_procedure != nullptr) {
    // Reset before the call, so a handled message that leaves DWLP_MSGRESULT alone answers 0.
    record->message_result = 0;
    const INT_PTR handled = record->dialog_procedure(dialog, message, wparam, lparam);
    // The procedure may have destroyed the dialog, so the record is looked up again.
    record = find(dialog);
    if (handled != 0) {
      if (answers_directly(message) || record == nullptr) return handled;
      return record->message_result;
    }
    if (record == nullptr) return 0;
  }
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE:
      // Closing behaves as a click of IDCANCEL; the button's handle is null when the dialog has
      // none.
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case DM_GETDEFID:
      // The first child button of type BS_DEFPUSHBUTTON is the default; with none, IDOK is
      // reported.
      for (HWND child : record->children) {
        Window* item = find(child);
        if (item != nullptr && win::window_class(child) == win::kButtonClass &&
            (item->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
          return MAKELPARAM(static_cast<WORD>(item->id), DC_HASDEFID);
        }
      }
      return MAKELPARAM(IDOK, DC_HASDEFID);
    default: return DefWindowProcW(dialog, message, wparam, lparam);
  }
}

BOOL SetDlgItemTextW(HWND dialog, int id, const WCHAR* text) {
  return SetWindowTextW(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextW(HWND dialog, int id, WCHAR* buffer, int size) {
  return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, size));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  const HWND button = GetDlgItem(dialog, id);
  // FALSE only when there is no item of that id; the check value is passed on unchanged.
  if (button == nullptr) return FALSE;
  SendMessageW(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
  return SendMessageW(GetDlgItem(dialog, id), message, wparam, lparam);
}

namespace win {

const DialogTemplate* find_dialog_template(HINSTANCE instance, UINT id) {
  const ResourceTable* resources = module_resources(instance);
  if (resources == nullptr) return nullptr;
  // Linear scan; among duplicate ids the first template wins.
  for (const DialogTemplate& dialog : resources->dialogs) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

bool dialog_ended(HWND dialog) {
  Window* record = find(dialog);
  return record != nullptr && record->ended;
}

INT_PTR dialog_result(HWND dialog) {
  Window* record = find(dialog);
  return record != nullptr ? record->result : 0;
}

void set_idle_hook(void (*hook)()) { idle_hook = hook; }

namespace detail {

LRESULT dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Dialog windows take the default dialog handling, which calls the dialog's own procedure first.
  return DefDlgProcW(window, message, wparam, lparam);
}

}  // namespace detail
}  // namespace win
