// The "Edit" class. Every change of the text, typed or set by the program, is reported with
// EN_UPDATE and then EN_CHANGE. The text limit applies to typing only: the program may set a
// longer text. Setting the text puts the caret at its start, as the system's edit does.
#include <algorithm>

#include "platform/win/window_internal.h"

namespace win::detail {
namespace {

constexpr int kDefaultLimit = 0x7FFE;

struct EditState final : ControlState {
  int limit = kDefaultLimit;
  int selection_start = 0;
  int selection_end = 0;
};

int text_length(HWND window) {
  Window* record = find(window);
  return record != nullptr ? static_cast<int>(record->text.size()) : 0;
}

void report_change(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  window_changed(window);
  command_to_parent(window, EN_UPDATE);
  command_to_parent(window, EN_CHANGE);
}

// Replaces the selection with the text typed; false when the limit or the style refuses it.
bool type_character(HWND window, EditState& state, char16_t c) {
  Window* record = find(window);
  if (record == nullptr) return false;
  if ((record->style & ES_NUMBER) != 0 && (c < u'0' || c > u'9')) return false;
  const auto start = static_cast<std::size_t>(std::min(state.selection_start, state.selection_end));
  const auto end = static_cast<std::size_t>(std::max(state.selection_start, state.selection_end));
  std::u16string text = record->text;
  text.replace(start, end - start, 1, c);
  if (static_cast<int>(text.size()) > state.limit) {
    command_to_parent(window, EN_MAXTEXT);
    return false;
  }
  record->text = std::move(text);
  state.selection_start = state.selection_end = static_cast<int>(start) + 1;
  report_change(window);
  return true;
}

}  // namespace

std::unique_ptr<ControlState> make_edit_state() { return std::make_unique<EditState>(); }

LRESULT edit_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = state_of<EditState>(window);
  if (state == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case WM_SETTEXT: {
      DefWindowProcW(window, message, wparam, lparam);
      state->selection_start = state->selection_end = 0;
      report_change(window);
      return TRUE;
    }
    case EM_LIMITTEXT:
      state->limit =
          wparam == 0 ? kDefaultLimit : static_cast<int>(std::min<WPARAM>(wparam, 0x7FFFFFFE));
      return 0;
    case EM_GETLIMITTEXT: return state->limit;
    case EM_SETSEL: {
      const int length = text_length(window);
      auto start = static_cast<int>(static_cast<std::intptr_t>(wparam));
      auto end = static_cast<int>(lparam);
      if (start == -1) {
        // -1 as the start removes the selection and keeps the caret.
        state->selection_start = state->selection_end;
        return 0;
      }
      if (end < 0 || end > length) end = length;
      start = std::clamp(start, 0, length);
      state->selection_start = start;
      state->selection_end = end;
      return 0;
    }
    case EM_GETSEL: {
      const auto start = static_cast<DWORD>(std::min(state->selection_start, state->selection_end));
      const auto end = static_cast<DWORD>(std::max(state->selection_start, state->selection_end));
      if (wparam != 0) *reinterpret_cast<DWORD*>(wparam) = start;
      if (lparam != 0) *reinterpret_cast<DWORD*>(lparam) = end;
      return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_SCROLLCARET: return TRUE;
    case WM_SETFOCUS: command_to_parent(window, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: command_to_parent(window, EN_KILLFOCUS); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool type_into_edit(HWND edit, std::u16string_view text) {
  Window* record = find(edit);
  auto* state = state_of<EditState>(edit);
  if (record == nullptr || state == nullptr || (record->style & ES_READONLY) != 0) return false;
  state->selection_start = 0;
  state->selection_end = static_cast<int>(record->text.size());
  if (text.empty()) {
    if (record->text.empty()) return true;
    record->text.clear();
    state->selection_start = state->selection_end = 0;
    report_change(edit);
    return true;
  }
  for (char16_t c : text) {
    auto* current = state_of<EditState>(edit);
    if (current == nullptr) break;  // a handler destroyed it
    type_character(edit, *current, c);
  }
  return true;
}

int edit_caret(HWND edit) {
  auto* state = state_of<EditState>(edit);
  return state != nullptr ? state->selection_end : 0;
}

}  // namespace win::detail
