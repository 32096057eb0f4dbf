/*
 * Turns one scripted user input into the messages a real user's action would cause in a dialog,
 * and reads back what the dialog shows. apply_input first checks that the dialog has a window
 * record and is enabled. A close input becomes SC_CLOSE and keys go to key_to_dialog. Every other
 * kind looks up the control, refuses it when it is disabled, hidden or of the wrong class, focuses
 * it and hands it to a detail helper. view_window walks the recorded children and fills one
 * ControlView for each live one, reading class-specific fields back through the controls' own
 * messages.
 */
#include "platform/win/dialog_input.h"

#include "platform/win/dialog.h"
#include "platform/win/window_internal.h"

namespace win {
namespace {

using detail::find;
using detail::Window;

// An exact comparison of the class name returned by window_class against one of the template class
// constants.
bool is_class(HWND window, const char16_t* name) { return window_class(window) == name; }

// A focused push button on the dialog takes Enter itself. Otherwise the default button from
// DM_GETDEFID is clicked by sending WM_COMMAND BN_CLICKED for its id.
InputResult key_to_dialog(HWND dialog, const DialogInput& input) {
  switch (input.key) {
    case VK_RETURN: {
      const HWND focus = GetFocus();
      if (focus != nullptr && GetParent(focus) == dialog && is_class(focus, kButtonClass)) {
        const DWORD type = static_cast<DWORD>(GetWindowLongPtrW(focus, GWL_STYLE)) & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
          return detail::click_button(focus) ? InputResult::done : InputResult::not_applicable;
        }
      }
      // LOWORD keeps only the id. When no control has that id, GetDlgItem gives null and the
      // WM_COMMAND still goes out with a null lparam.
      const auto id = static_cast<int>(
          LOWORD(static_cast<std::uintptr_t>(SendMessageW(dialog, DM_GETDEFID, 0, 0))));
      const HWND button = GetDlgItem(dialog, id);
      // Only a button that exists but is disabled, directly or through a parent, refuses Enter.
      if (button != nullptr && !detail::enabled_with_parents(button)) return InputResult::disabled;
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
      return InputResult::done;
    }
    case VK_ESCAPE:
      // Escape always sends IDCANCEL, even when the dialog has no control of that id; the lparam
      // is then null.
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return InputResult::done;
    case VK_F1: {
      HWND focus = GetFocus();
      // Help goes to the focus only when it is the dialog or one of its direct children; any other
      // focus, or none, sends it to the dialog. The HELPINFO mouse position is left at zero.
      if (focus == nullptr || (focus != dialog && GetParent(focus) != dialog)) focus = dialog;
      HELPINFO help{sizeof(HELPINFO),
                    HELPINFO_WINDOW,
                    GetDlgCtrlID(focus),
                    focus,
                    GetWindowContextHelpId(focus),
                    {0, 0}};
      SendMessageW(focus, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
      return InputResult::done;
    }
    default: break;
  }
  // Other keys go to the named control, or to the focus when control is 0. Only trackbars take
  // them, and they get the focus first so the key acts on the focused slider.
  const HWND target = input.control != 0 ? GetDlgItem(dialog, input.control) : GetFocus();
  if (target == nullptr) return InputResult::no_such_control;
  if (!detail::enabled_with_parents(target)) return InputResult::disabled;
  if (!is_class(target, kTrackbarClass)) return InputResult::not_applicable;
  SetFocus(target);
  return detail::key_to_trackbar(target, input.key) ? InputResult::done
                                                    : InputResult::not_applicable;
}

// Maps a class and its style to the names listed in ControlView::kind. Any button type other than
// push, default push, group box or radio counts as a check box, for example BS_AUTOCHECKBOX or
// BS_3STATE. An unknown class is returned as its own name.
std::u16string kind_of(HWND window) {
  const std::u16string name = window_class(window);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  if (name == kButtonClass) {
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON: return u"push button";
      case BS_GROUPBOX: return u"group box";
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return u"radio button";
      default: return u"check box";
    }
  }
  if (name == kEditClass) return u"edit";
  if (name == kComboBoxClass) {
    return (style & CBS_TYPEMASK) == CBS_DROPDOWNLIST ? u"drop-down list" : u"combo box";
  }
  if (name == kTrackbarClass) return u"slider";
  if (name == kProgressClass) return u"progress bar";
  if (name == kStaticClass) return (style & SS_TYPEMASK) == SS_BITMAP ? u"picture" : u"text";
  return name;
}

// The buffer has room for the terminator. Resizing to the count actually copied drops that
// terminator and any unused slack.
std::u16string text_of(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

// The caller must pass a control that has a window record, because record is used without a null
// check. enabled and visible come from the control's own style bits only, not from its parents.
ControlView view_control(HWND control) {
  Window* record = find(control);
  ControlView view;
  view.window = control;
  view.id = record->id;
  view.kind = kind_of(control);
  view.text = text_of(control);
  view.enabled = (record->style & WS_DISABLED) == 0;
  view.visible = (record->style & WS_VISIBLE) != 0;
  view.focused = GetFocus() == control;
  view.image_id = record->image_id;
  const std::u16string name = window_class(control);
  if (name == kButtonClass) {
    view.checked = static_cast<UINT>(SendMessageW(control, BM_GETCHECK, 0, 0));
  } else if (name == kComboBoxClass) {
    const auto count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
      const auto length = SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(k), 0);
      // Each entry is read into a buffer one longer than its length, then cut back to the length
      // so no terminator stays in the item.
      std::u16string item(static_cast<std::size_t>(length) + 1, u'\0');
      SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(k),
                   reinterpret_cast<LPARAM>(item.data()));
      item.resize(static_cast<std::size_t>(length));
      view.items.push_back(std::move(item));
    }
    view.selection = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
    view.item_drawings = detail::draw_combo_box_entries(control);
  } else if (name == kTrackbarClass) {
    view.position = static_cast<int>(SendMessageW(control, TBM_GETPOS, 0, 0));
    view.minimum = static_cast<int>(SendMessageW(control, TBM_GETRANGEMIN, 0, 0));
    view.maximum = static_cast<int>(SendMessageW(control, TBM_GETRANGEMAX, 0, 0));
    view.page = static_cast<int>(SendMessageW(control, TBM_GETPAGESIZE, 0, 0));
    view.ticks = static_cast<int>(SendMessageW(control, TBM_GETNUMTICS, 0, 0));
  } else if (name == kProgressClass) {
    view.position = static_cast<int>(SendMessageW(control, PBM_GETPOS, 0, 0));
    // TRUE asks the progress bar for the low end of its range and FALSE for the high end.
    view.minimum = static_cast<int>(SendMessageW(control, PBM_GETRANGE, TRUE, 0));
    view.maximum = static_cast<int>(SendMessageW(control, PBM_GETRANGE, FALSE, 0));
  } else if (name == kEditClass) {
    view.limit = static_cast<int>(SendMessageW(control, EM_GETLIMITTEXT, 0, 0));
    view.caret = detail::edit_caret(control);
  }
  return view;
}

}  // namespace

// The final return covers values outside the enumeration.
const char* describe(InputResult result) {
  switch (result) {
    case InputResult::done: return "done";
    case InputResult::no_such_control: return "the dialog has no such control";
    case InputResult::disabled: return "the control is disabled";
    case InputResult::not_applicable: return "the control does not take that input";
    case InputResult::no_such_entry: return "the list has no such entry";
  }
  return "unknown";
}

InputResult apply_input(HWND dialog, const DialogInput& input) {
  // The dialog checks come first, so an input to a missing or disabled dialog changes nothing, not
  // even the focus.
  if (find(dialog) == nullptr) return InputResult::no_such_control;
  if (!detail::enabled_with_parents(dialog)) return InputResult::disabled;
  if (input.kind == DialogInput::Kind::close) {
    SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return InputResult::done;
  }
  // Keys bypass the control lookup here because they may target the focus instead of an id.
  if (input.kind == DialogInput::Kind::key) return key_to_dialog(dialog, input);

  const HWND control = GetDlgItem(dialog, input.control);
  if (control == nullptr) return InputResult::no_such_control;
  if (!detail::enabled_with_parents(control)) return InputResult::disabled;
  // A hidden but enabled control refuses input as not_applicable rather than disabled.
  if (IsWindowVisible(control) == FALSE) return InputResult::not_applicable;
  const std::u16string name = window_class(control);
  switch (input.kind) {
    case DialogInput::Kind::click:
      if (name != kButtonClass) return InputResult::not_applicable;
      SetFocus(control);
      return detail::click_button(control) ? InputResult::done : InputResult::not_applicable;
    case DialogInput::Kind::choose: {
      if (name != kComboBoxClass) return InputResult::not_applicable;
      // An entry chosen by text is looked up before the range check. Any index outside 0 to
      // count-1, for example 5 in a five-entry list, gives no_such_entry before the focus moves.
      const int index =
          input.index ? *input.index : detail::find_combo_box_entry(control, input.text);
      const auto count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
      if (index < 0 || index >= count) return InputResult::no_such_entry;
      SetFocus(control);
      detail::choose_in_combo_box(control, index);
      return InputResult::done;
    }
    case DialogInput::Kind::drop:
      if (name != kComboBoxClass) return InputResult::not_applicable;
      SetFocus(control);
      detail::drop_combo_box(control);
      return InputResult::done;
    case DialogInput::Kind::type:
      if (name == kEditClass) {
        // A read-only edit refuses typing, and the focus stays where it was.
        if ((GetWindowLongPtrW(control, GWL_STYLE) & ES_READONLY) != 0) {
          return InputResult::not_applicable;
        }
        SetFocus(control);
        detail::type_into_edit(control, input.text);
        return InputResult::done;
      }
      // A combo box takes typing only when its style is not a drop-down list, which has no edit
      // field.
      if (name == kComboBoxClass &&
          (GetWindowLongPtrW(control, GWL_STYLE) & CBS_TYPEMASK) != CBS_DROPDOWNLIST) {
        SetFocus(control);
        detail::type_into_combo_box(control, input.text);
        return InputResult::done;
      }
      return InputResult::not_applicable;
    case DialogInput::Kind::slide:
      if (name != kTrackbarClass) return InputResult::not_applicable;
      SetFocus(control);
      detail::slide_trackbar(control, input.position);
      return InputResult::done;
    default: return InputResult::not_applicable;
  }
}

// A window without a record yields a view that has only the handle set.
WindowView view_window(HWND window) {
  WindowView view;
  view.window = window;
  Window* record = find(window);
  if (record == nullptr) return view;
  view.title = record->text;
  view.enabled = (record->style & WS_DISABLED) == 0;
  view.visible = IsWindowVisible(window) != FALSE;
  // The child list is copied because view_control sends messages whose handlers may change it.
  // Children that no longer have a record are skipped.
  const std::vector<HWND> children = record->children;
  for (HWND child : children) {
    if (find(child) != nullptr) view.controls.push_back(view_control(child));
  }
  return view;
}

}  // namespace win
