// The "Button" class: push buttons, check boxes, radio buttons and group boxes.
#include "platform/win/window_internal.h"

namespace win::detail {
namespace {

struct ButtonState final : ControlState {
  UINT check = BST_UNCHECKED;
};

DWORD button_type(HWND window) {
  Window* record = find(window);
  return record != nullptr ? record->style & BS_TYPEMASK : BS_PUSHBUTTON;
}

}  // namespace

std::unique_ptr<ControlState> make_button_state() { return std::make_unique<ButtonState>(); }

LRESULT button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = state_of<ButtonState>(window);
  if (state == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case BM_GETCHECK: return static_cast<LRESULT>(state->check);
    case BM_SETCHECK:
      // What the program sets notifies nothing.
      if (state->check != static_cast<UINT>(wparam)) {
        state->check = static_cast<UINT>(wparam);
        InvalidateRect(window, nullptr, TRUE);
        window_changed(window);
      }
      return 0;
    case BM_CLICK: click_button(window); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool click_button(HWND button) {
  const DWORD type = button_type(button);
  if (type == BS_GROUPBOX) return false;
  auto* state = state_of<ButtonState>(button);
  if (state == nullptr) return false;
  // An automatic button changes its state before the parent hears of the click.
  if (type == BS_AUTOCHECKBOX) {
    state->check = state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  } else if (type == BS_AUTO3STATE) {
    state->check = (state->check + 1) % 3;
  } else if (type == BS_AUTORADIOBUTTON) {
    state->check = BST_CHECKED;
  }
  InvalidateRect(button, nullptr, TRUE);
  window_changed(button);
  command_to_parent(button, BN_CLICKED);
  return true;
}

}  // namespace win::detail
