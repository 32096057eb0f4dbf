// What a user can do in a dialog, and what the user sees of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/window_types.h"

namespace win {

// One input to the dialog of a modal run.
//   click   a button (a push button sends BN_CLICKED; an auto check box toggles first)
//   choose  an entry of a combo box by index, or by its text when index is nullopt: the list
//           opens (CBN_DROPDOWN), the entry is chosen (CBN_SELCHANGE, even when it was already
//           selected) and the list closes (CBN_CLOSEUP)
//   drop    opens a combo box's list and closes it without a choice
//   type    selects all of an edit's text and types text over it, one character at a time as
//           keys (each change: EN_UPDATE, then EN_CHANGE); the edit's limit refuses characters
//           beyond it. An empty text deletes the selection. A drop-down combo box with an edit
//           field sends CBN_EDITUPDATE and CBN_EDITCHANGE instead; a drop-down list refuses.
//   slide   drags a trackbar's thumb to position (clamped to the range), painting as it goes,
//           and releases the mouse capture
//   key     a key: VK_RETURN, VK_ESCAPE and VK_F1 go to the dialog; the arrows, VK_PRIOR,
//           VK_NEXT, VK_HOME and VK_END step a trackbar (control names it, else the focus)
//   close   the close box
struct DialogInput {
  enum class Kind { click, choose, drop, type, slide, key, close };
  Kind kind = Kind::close;
  int control = 0;
  std::optional<int> index;
  std::u16string text;
  int position = 0;
  UINT key = 0;

  static DialogInput click(int control) { return make(Kind::click, control); }
  static DialogInput choose(int control, int index) {
    DialogInput input = make(Kind::choose, control);
    input.index = index;
    return input;
  }
  static DialogInput choose(int control, std::u16string text) {
    DialogInput input = make(Kind::choose, control);
    input.text = std::move(text);
    return input;
  }
  static DialogInput drop(int control) { return make(Kind::drop, control); }
  static DialogInput type(int control, std::u16string text) {
    DialogInput input = make(Kind::type, control);
    input.text = std::move(text);
    return input;
  }
  static DialogInput slide(int control, int position) {
    DialogInput input = make(Kind::slide, control);
    input.position = position;
    return input;
  }
  static DialogInput press(UINT key, int control = 0) {
    DialogInput input = make(Kind::key, control);
    input.key = key;
    return input;
  }
  static DialogInput close() { return make(Kind::close, 0); }

 private:
  static DialogInput make(Kind kind, int control) {
    DialogInput input;
    input.kind = kind;
    input.control = control;
    return input;
  }
};

enum class InputResult {
  done,
  no_such_control,  // no control of that id in the dialog
  disabled,         // the control (or its dialog) is disabled
  not_applicable,   // the control does not take that input (e.g. typing into a button)
  no_such_entry,    // choose: no entry of that index or text
};
const char* describe(InputResult result);

// Gives one input to the dialog as the user's would arrive: the control gets the focus, then
// the notifications of the input. Input to a disabled or missing control is refused and changes
// nothing.
InputResult apply_input(HWND dialog, const DialogInput& input);

// What the user sees of one control.
struct ControlView {
  HWND window = nullptr;
  int id = 0;
  std::u16string kind;  // "push button", "check box", "group box", "edit", "drop-down list",
                        // "combo box", "slider", "progress bar", "text", "picture", or the class
  std::u16string text;
  bool enabled = false;
  bool visible = false;
  bool focused = false;
  UINT checked = 0;                   // check boxes: BST_ value
  std::vector<std::u16string> items;  // lists
  int selection = -1;                 // lists
  // Owner-drawn lists: what the owner drew for each entry, drawn afresh for this view.
  std::vector<std::vector<GdiRecord>> item_drawings;
  int position = 0;  // sliders, progress bars
  int minimum = 0;
  int maximum = 0;
  int limit = 0;      // edits: the typing limit
  int caret = 0;      // edits
  int page = 0;       // sliders: page size
  int ticks = 0;      // sliders: marks shown, the two ends included
  UINT image_id = 0;  // pictures
};

struct WindowView {
  HWND window = nullptr;
  std::u16string title;
  bool enabled = false;
  bool visible = false;
  std::vector<ControlView> controls;
};

// The window and its child controls in creation order.
WindowView view_window(HWND window);

}  // namespace win
