// The "msctls_progress32" class. Its range message carries both bounds in 16-bit halves of one
// parameter, so bounds above 65535 arrive cut to their low 16 bits.
#include <algorithm>

#include "platform/win/window_internal.h"

namespace win::detail {
namespace {

// State kept per progress bar window; by default the range is 0 to 100, the position is 0 and each
// step is 10.
struct ProgressState final : ControlState {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
  int step = 10;
};

// Clamps into the range. A maximum below the minimum collapses the range to the minimum alone:
// with minimum 50 and maximum 10, every position clamps to 50. An unchanged position returns
// before any repaint or change notice.
void set_position(HWND window, ProgressState& state, int position) {
  const int clamped = std::clamp(position, state.minimum, std::max(state.minimum, state.maximum));
  if (clamped == state.position) return;
  state.position = clamped;
  InvalidateRect(window, nullptr, TRUE);
  window_changed(window);
}

}  // namespace

std::unique_ptr<ControlState> make_progress_state() { return std::make_unique<ProgressState>(); }

LRESULT progress_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = state_of<ProgressState>(window);
  if (state == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case PBM_SETRANGE: {
      // The old bounds are returned packed the same way, each cut to 16 bits.
      const LRESULT previous =
          MAKELPARAM(static_cast<WORD>(state->minimum), static_cast<WORD>(state->maximum));
      state->minimum = LOWORD(static_cast<std::uintptr_t>(lparam));
      state->maximum = HIWORD(static_cast<std::uintptr_t>(lparam));
      // The position is pulled into the new range by the same rule as set_position, but here the
      // repaint and change notice happen even when nothing moved.
      state->position =
          std::clamp(state->position, state->minimum, std::max(state->minimum, state->maximum));
      InvalidateRect(window, nullptr, TRUE);
      window_changed(window);
      return previous;
    }
    // A nonzero wparam asks for the minimum and a zero wparam for the maximum.
    case PBM_GETRANGE: return wparam != 0 ? state->minimum : state->maximum;
    case PBM_SETPOS: {
      const int previous = state->position;
      set_position(window, *state, static_cast<int>(wparam));
      return previous;
    }
    case PBM_DELTAPOS: {
      const int previous = state->position;
      set_position(window, *state, previous + static_cast<int>(wparam));
      return previous;
    }
    case PBM_SETSTEP: {
      const int previous = state->step;
      state->step = static_cast<int>(wparam);
      return previous;
    }
    case PBM_STEPIT: {
      // The system's bar wraps to the minimum when a step passes the maximum.
      const int previous = state->position;
      int next = previous + state->step;
      // The overshoot carries past the minimum: with range 0 to 100, position 95 and step 10, next
      // is 105, which becomes 0 + 5 = 5.
      if (next > state->maximum) next = state->minimum + (next - state->maximum);
      set_position(window, *state, next);
      return previous;
    }
    case PBM_GETPOS: return state->position;
    default: return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace win::detail
