// Dialogs from templates: modal runs answered by the user agent, and modeless dialogs.
#pragma once

#include "platform/win/dialog_template.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"

// Creates the dialog of the module's template named by MAKEINTRESOURCEW(id) with its controls,
// sends WM_SETFONT and WM_INITDIALOG (param in lparam) and shows it when its template says
// WS_VISIBLE. Null when the module has no such template. The dialog procedure sees every
// message first; FALSE leaves it to the default handling (DefDlgProcW).
HWND CreateDialogParamW(HINSTANCE instance, const WCHAR* template_name, HWND parent,
                        DLGPROC procedure, LPARAM param);

// The modal run: creates the dialog, disables its owner, shows the dialog (visible or not in
// its template), and until the dialog ends paints what
// was invalidated and gives the user agent's next input to the dialog (win::apply_input). An
// agent that has no more input closes the dialog as the close box does; a dialog that still
// does not end is ended with IDCANCEL. The dialog is destroyed and the owner enabled again
// before it returns, also when a handler throws. Returns the EndDialog result, -1 when the
// dialog could not be created.
INT_PTR DialogBoxParamW(HINSTANCE instance, const WCHAR* template_name, HWND parent,
                        DLGPROC procedure, LPARAM param);

// Ends a modal dialog with the result (its run returns once the current input is handled); a
// modeless dialog is hidden and keeps its result (destroy it with DestroyWindow).
BOOL EndDialog(HWND dialog, INT_PTR result);

// Default handling of dialogs: WM_CLOSE sends WM_COMMAND IDCANCEL; DM_GETDEFID gives the default
// push button; everything else goes to DefWindowProcW.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

BOOL SetDlgItemTextW(HWND dialog, int id, const WCHAR* text);
UINT GetDlgItemTextW(HWND dialog, int id, WCHAR* buffer, int size);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);

namespace win {

// The template of a module, null when it has none of that id.
const DialogTemplate* find_dialog_template(HINSTANCE instance, UINT id);

// Whether the dialog has ended (EndDialog) and its result.
bool dialog_ended(HWND dialog);
INT_PTR dialog_result(HWND dialog);

}  // namespace win

namespace win {

// Called by the outermost modal loop each time before it asks for the next input, when the
// dialog's handlers are done with the last one (the framework frees its temporary objects
// there). A nested run does not call it: the handler that started it may hold such objects.
void set_idle_hook(void (*hook)());

}  // namespace win
