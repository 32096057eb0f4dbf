// The "msctls_trackbar32" class. A position the program sets notifies nothing and is painted
// later, by the modal loop; the user's moves paint at once (NM_CUSTOMDRAW to the parent) and
// scroll (WM_HSCROLL, WM_VSCROLL for TBS_VERT); a drag ends with NM_RELEASEDCAPTURE, a key step
// does not. Setting the position it already has does not repaint.
#include <algorithm>
#include <utility>

#include "platform/win/window_internal.h"

namespace win::detail {
namespace {

// State kept per trackbar window; by default the range is 0 to 100, the page step 20, the line
// step 1 and the tick frequency 1.
struct TrackbarState final : ControlState {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
  int page = 20;
  int line = 1;
  int frequency = 1;
  std::vector<int> ticks;  // set with TBM_SETTIC
};

// Clamps the position the same way the progress bar does, collapsing a range whose maximum is
// below its minimum to the minimum. An unchanged position returns early, which is how setting the
// same position skips the repaint. redraw decides only the invalidation; the change notice is sent
// either way.
void set_position(HWND window, TrackbarState& state, int position, bool redraw) {
  const int clamped = std::clamp(position, state.minimum, std::max(state.minimum, state.maximum));
  if (clamped == state.position) return;
  state.position = clamped;
  if (redraw) InvalidateRect(window, nullptr, TRUE);
  window_changed(window);
}

// Reapplies the range to the current position after a bound changes; the second invalidation
// repaints the new range even when the position stayed.
void clamp_position(HWND window, TrackbarState& state, bool redraw) {
  set_position(window, state, state.position, redraw);
  if (redraw) InvalidateRect(window, nullptr, TRUE);
}

// Sends the parent WM_VSCROLL for TBS_VERT and WM_HSCROLL otherwise. The code goes in the low
// word, the position cut to 16 bits in the high word, and the trackbar as lparam. A window with no
// record or no parent sends nothing.
void scroll(HWND window, WORD code, int position) {
  Window* record = find(window);
  if (record == nullptr || record->parent == nullptr) return;
  const UINT message = (record->style & TBS_VERT) != 0 ? WM_VSCROLL : WM_HSCROLL;
  SendMessageW(record->parent, message, MAKEWPARAM(code, static_cast<WORD>(position)),
               reinterpret_cast<LPARAM>(window));
}

// Paints at once instead of waiting for the modal loop, as the user's moves need.
void paint_now(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

}  // namespace

std::unique_ptr<ControlState> make_trackbar_state() { return std::make_unique<TrackbarState>(); }

LRESULT trackbar_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = state_of<TrackbarState>(window);
  if (state == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  // wparam is the redraw flag for the setters that take one; TBM_SETTICFREQ reads it as the
  // frequency instead.
  const bool redraw = wparam != 0;
  switch (message) {
    case TBM_GETPOS: return state->position;
    case TBM_GETRANGEMIN: return state->minimum;
    case TBM_GETRANGEMAX: return state->maximum;
    case TBM_SETPOS: set_position(window, *state, static_cast<int>(lparam), redraw); return 0;
    case TBM_SETRANGE:
      // Both bounds in one parameter, as signed 16-bit halves.
      state->minimum = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lparam)));
      state->maximum = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lparam)));
      clamp_position(window, *state, redraw);
      return 0;
    case TBM_SETRANGEMIN:
      state->minimum = static_cast<int>(lparam);
      clamp_position(window, *state, redraw);
      return 0;
    case TBM_SETRANGEMAX:
      state->maximum = static_cast<int>(lparam);
      clamp_position(window, *state, redraw);
      return 0;
    case TBM_SETTICFREQ:
      state->frequency = static_cast<int>(wparam);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case TBM_SETTIC:
      // Marks outside the range are refused; repeated marks are kept, and each one counts in
      // TBM_GETNUMTICS.
      if (lparam < state->minimum || lparam > state->maximum) return FALSE;
      state->ticks.push_back(static_cast<int>(lparam));
      return TRUE;
    case TBM_CLEARTICS:
      state->ticks.clear();
      if (redraw) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case TBM_GETNUMTICS: {
      Window* record = find(window);
      if (record != nullptr && (record->style & TBS_NOTICKS) != 0) return 0;
      // The two ends always, the frequency's marks between them with TBS_AUTOTICKS, and the
      // marks set one by one.
      LRESULT count = 2 + static_cast<LRESULT>(state->ticks.size());
      if (record != nullptr && (record->style & TBS_AUTOTICKS) != 0 && state->frequency > 0) {
        // With range 0 to 10 and frequency 3 this counts 3, 6 and 9, giving 5 when no marks were
        // set one by one; a frequency of 0 or less adds none.
        for (int at = state->minimum + state->frequency; at < state->maximum;
             at += state->frequency) {
          ++count;
        }
      }
      return count;
    }
    // Both size setters return the old size.
    case TBM_SETPAGESIZE: return std::exchange(state->page, static_cast<int>(lparam));
    case TBM_GETPAGESIZE: return state->page;
    case TBM_SETLINESIZE: return std::exchange(state->line, static_cast<int>(lparam));
    case TBM_GETLINESIZE: return state->line;
    case WM_PAINT: {
      HDC dc = paint_dc(window);
      Window* record = find(window);
      NMCUSTOMDRAW draw{};
      draw.hdr = {window, static_cast<UINT_PTR>(record->id), NM_CUSTOMDRAW};
      draw.dwDrawStage = CDDS_PREPAINT;
      draw.hdc = dc;
      GetClientRect(window, &draw.rc);
      // The parent gets one prepaint notice carrying the paint DC and the client rectangle, and
      // default painting runs after it.
      if (record->parent != nullptr) {
        SendMessageW(record->parent, WM_NOTIFY, static_cast<WPARAM>(record->id),
                     reinterpret_cast<LPARAM>(&draw));
      }
      ReleaseDC(window, dc);
      return DefWindowProcW(window, message, wparam, lparam);
    }
    default: return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool slide_trackbar(HWND trackbar, int position) {
  auto* state = state_of<TrackbarState>(trackbar);
  if (state == nullptr) return false;
  set_position(trackbar, *state, position, true);
  // The parent hears the clamped position, not the one asked for.
  const int reached = state->position;
  // The order follows a drag: track, paint, final position, end, then NM_RELEASEDCAPTURE.
  scroll(trackbar, TB_THUMBTRACK, reached);
  paint_now(trackbar);
  scroll(trackbar, TB_THUMBPOSITION, reached);
  scroll(trackbar, TB_ENDTRACK, 0);
  notify_parent(trackbar, NM_RELEASEDCAPTURE);
  return true;
}

bool key_to_trackbar(HWND trackbar, UINT key) {
  auto* state = state_of<TrackbarState>(trackbar);
  if (state == nullptr) return false;
  int target = state->position;
  WORD code = 0;
  // Right and down step up by the line size, left and up step down, and page keys use the page
  // size; set_position clamps every target.
  switch (key) {
    case VK_RIGHT:
    case VK_DOWN:
      target += state->line;
      code = TB_LINEDOWN;
      break;
    case VK_LEFT:
    case VK_UP:
      target -= state->line;
      code = TB_LINEUP;
      break;
    case VK_NEXT:
      target += state->page;
      code = TB_PAGEDOWN;
      break;
    case VK_PRIOR:
      target -= state->page;
      code = TB_PAGEUP;
      break;
    case VK_HOME:
      target = state->minimum;
      code = TB_TOP;
      break;
    case VK_END:
      target = state->maximum;
      code = TB_BOTTOM;
      break;
    default: return false;
  }
  set_position(trackbar, *state, target, true);
  paint_now(trackbar);
  // Key steps carry 0 in the position word and end without NM_RELEASEDCAPTURE.
  scroll(trackbar, code, 0);
  scroll(trackbar, TB_ENDTRACK, 0);
  return true;
}

}  // namespace win::detail
