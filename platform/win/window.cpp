/*
 * Keeps every window in one process-wide table that owns the records and maps handles to them, and
 * delivers each message by a direct call to the record's procedure. Creation links a child into
 * its parent's list before WM_CREATE, so the procedure can already find its window. Destruction
 * runs in order: owned popups, WM_DESTROY, children, WM_NCDESTROY, then unlinking and erasure.
 * After every message it looks the record up again, because a handler may have destroyed the
 * window. Focus and the active window are plain handles in the same table, and each reader checks
 * them with find before use.
 */
#include "platform/win/window.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <utility>

#include "platform/win/last_error.h"
#include "platform/win/user_agent.h"
#include "platform/win/window_internal.h"

namespace win::detail {
namespace {

// Handles are numbers that are never reused, so a stale handle never names a new window.
struct WindowTable {
  // Records are held by unique_ptr, so a Window pointer stays valid until its entry is erased,
  // even while other windows are added to the map.
  std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
  // Each creation takes this value and adds 0x10, so the first window gets 0x10010 and the second
  // 0x10020.
  std::uintptr_t next = 0x10010;
  HWND focus = nullptr;
  HWND active = nullptr;
  // A single listener; set_destroy_listener replaces it, and null turns it off.
  void (*destroy_listener)(HWND) = nullptr;
};

// A function-local static, built on first use.
WindowTable& table() {
  static WindowTable windows;
  return windows;
}

std::uintptr_t key(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// std::equal over both ranges returns false when the lengths differ; only ASCII letters are
// folded.
bool same_class(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
    auto lower = [](char16_t c) {
      return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    return lower(x) == lower(y);
  });
}

// Searched in order by find_class. A null state factory means the class keeps no ControlState, as
// for the static and dialog classes.
const ControlClass kClasses[] = {
    {kButtonClass, &button_procedure, &make_button_state},
    {kStaticClass, &static_procedure, nullptr},
    {kEditClass, &edit_procedure, &make_edit_state},
    {kComboBoxClass, &combo_box_procedure, &make_combo_box_state},
    {kTrackbarClass, &trackbar_procedure, &make_trackbar_state},
    {kProgressClass, &progress_procedure, &make_progress_state},
    {kDialogClass, &dialog_procedure, nullptr},
};

// Follows parent links only, not owner links, so a popup counts as its own top-level window; a
// window that is not live gives null.
HWND top_level(HWND window) {
  Window* record = find(window);
  while (record != nullptr && record->parent != nullptr) record = find(record->parent);
  return record != nullptr ? record->handle : nullptr;
}

}  // namespace

// A record marked destroying counts as gone, so the destroy listener and any nested DestroyWindow
// see the window as no longer live.
Window* find(HWND window) {
  auto& windows = table().windows;
  const auto found = windows.find(key(window));
  return found != windows.end() && !found->second->destroying ? found->second.get() : nullptr;
}

const ControlClass* find_class(std::u16string_view name) {
  for (const ControlClass& item : kClasses) {
    if (same_class(item.name, name)) return &item;
  }
  return nullptr;
}

// MAKEWPARAM puts the id in the low word and the code in the high word: id 7 with code 1 gives
// 0x00010007. The id is cut to 16 bits.
void command_to_parent(HWND control, WORD code) {
  Window* record = find(control);
  if (record == nullptr || record->parent == nullptr) return;
  SendMessageW(record->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(record->id), code),
               reinterpret_cast<LPARAM>(control));
}

// The header lives on this stack frame, so the parent may use it only while handling the message;
// without a parent the result is 0.
LRESULT notify_parent(HWND control, UINT code) {
  Window* record = find(control);
  if (record == nullptr || record->parent == nullptr) return 0;
  NMHDR header{control, static_cast<UINT_PTR>(record->id), code};
  return SendMessageW(record->parent, WM_NOTIFY, static_cast<WPARAM>(record->id),
                      reinterpret_cast<LPARAM>(&header));
}

// Only a top-level modeless dialog that has already been announced reports changes; every other
// window is ignored.
void window_changed(HWND window) {
  Window* top = find(top_level(window));
  if (top != nullptr && top->is_dialog && !top->modal && top->announced) {
    user_agent().window_event(top->handle, WindowEvent::changed);
  }
}

// The final find matters: for a dead handle the loop never runs and would otherwise report the
// window as enabled.
bool enabled_with_parents(HWND window) {
  for (Window* record = find(window); record != nullptr; record = find(record->parent)) {
    if ((record->style & WS_DISABLED) != 0) return false;
  }
  return find(window) != nullptr;
}

}  // namespace win::detail

using win::detail::find;
using win::detail::Window;

// A parent that is given must be live. For a window without WS_CHILD it becomes the owner and is
// not linked into any child list.
HWND CreateWindowExW(DWORD ex_style, const WCHAR* class_name, const WCHAR* window_name, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param) {
  if (parent != nullptr && find(parent) == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto& windows = win::detail::table();
  auto owned = std::make_unique<Window>();
  Window& record = *owned;
  record.handle = reinterpret_cast<HWND>(windows.next);
  windows.next += 0x10;
  record.class_name = class_name != nullptr ? class_name : u"";
  record.text = window_name != nullptr ? window_name : u"";
  record.style = style;
  record.ex_style = ex_style;
  // Position and size become a rectangle: x 10 with width 100 gives left 10 and right 110.
  record.rect = {x, y, x + width, y + height};
  record.instance = instance;
  if ((style & WS_CHILD) != 0) {
    record.parent = parent;
    record.id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
  } else {
    record.owner = parent;
  }
  const win::detail::ControlClass* control_class = win::detail::find_class(record.class_name);
  // An unknown class name gets DefWindowProcW and no control state.
  record.procedure = control_class != nullptr ? control_class->procedure : &DefWindowProcW;
  if (control_class != nullptr && control_class->make_state != nullptr) {
    record.state = control_class->make_state();
  }
  // Marked for painting so that its first paint happens.
  record.invalid = true;
  const HWND handle = record.handle;
  // Inserted before WM_CREATE so that find, and so SendMessageW, already work inside the
  // procedure.
  windows.windows.emplace(win::detail::key(handle), std::move(owned));
  if (Window* parent_record = find(parent); parent_record != nullptr && (style & WS_CHILD) != 0) {
    parent_record->children.push_back(handle);
  }
  // Filled in declaration order, so height comes before width, as cy before cx.
  CREATESTRUCTW create{
      param,       instance,   menu,    parent, height, width, y, x, static_cast<LONG>(style),
      window_name, class_name, ex_style};
  // A procedure that answers -1 cancels creation: the half-made window is destroyed and null is
  // returned.
  if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // Only a top-level window created visible becomes the active window here.
  if ((style & WS_CHILD) == 0 && (style & WS_VISIBLE) != 0) windows.active = handle;
  win::detail::window_changed(handle);
  return handle;
}

BOOL DestroyWindow(HWND window) {
  Window* record = find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto& windows = win::detail::table();
  if (record->is_dialog && !record->modal && record->announced) {
    win::user_agent().window_event(window, win::WindowEvent::destroyed);
  }
  // Owned top-level windows go first, as the system destroys them with their owner.
  std::vector<HWND> owned;
  // Handles are gathered first because destroying a popup erases it from the map being walked.
  for (const auto& [handle, other] : windows.windows) {
    if (other->owner == window && !other->destroying) owned.push_back(other->handle);
  }
  for (HWND popup : owned) DestroyWindow(popup);

  SendMessageW(window, WM_DESTROY, 0, 0);
  // Looked up again after each message and each child pass, because a handler may already have
  // destroyed this window and freed its record.
  record = find(window);
  if (record == nullptr) return TRUE;
  // A copy, because each child's destruction removes it from this record's children.
  const std::vector<HWND> children = record->children;
  for (HWND child : children) DestroyWindow(child);
  record = find(window);
  if (record == nullptr) return TRUE;
  SendMessageW(window, WM_NCDESTROY, 0, 0);
  record = find(window);
  if (record == nullptr) return TRUE;
  // Marked before the listener runs, so the listener already sees the window as gone.
  record->destroying = true;
  if (windows.focus == window) windows.focus = nullptr;
  // The owner becomes active in the window's place only if the owner is still live.
  if (windows.active == window) windows.active = find(record->owner) ? record->owner : nullptr;
  if (Window* parent = find(record->parent); parent != nullptr) {
    std::erase(parent->children, window);
  }
  if (windows.destroy_listener != nullptr) windows.destroy_listener(window);
  windows.windows.erase(win::detail::key(window));
  return TRUE;
}

BOOL IsWindow(HWND window) { return find(window) != nullptr ? TRUE : FALSE; }

// The procedure runs on the caller's stack before this returns; a dead handle sets the last error
// and gives 0.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* record = find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return record->procedure(window, message, wparam, lparam);
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wparam,
                        LPARAM lparam) {
  // A null procedure gives 0; subclass procedures use this to pass messages to the procedure they
  // replaced.
  return procedure != nullptr ? procedure(window, message, wparam, lparam) : 0;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* record = find(window);
  if (record == nullptr) return 0;
  switch (message) {
    case WM_SETTEXT:
      // A null text clears the window's text.
      record->text = lparam != 0 ? reinterpret_cast<const WCHAR*>(lparam) : u"";
      win::detail::window_changed(window);
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<WCHAR*>(lparam);
      if (buffer == nullptr || wparam == 0) return 0;
      // At most wparam - 1 characters are copied, then a terminator: text "Hello" with wparam 4
      // yields "Hel" and returns 3.
      const std::size_t length = std::min<std::size_t>(record->text.size(), wparam - 1);
      record->text.copy(buffer, length);
      buffer[length] = u'\0';
      return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(record->text.size());
    case WM_HELP:
      // A child passes the help request on to its parent, as far as someone handles it.
      if (record->parent != nullptr) return SendMessageW(record->parent, message, wparam, lparam);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off before comparing.
      if ((wparam & 0xFFF0u) == SC_CLOSE) SendMessageW(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: record->invalid = false; return 0;
    default: return 0;
  }
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  Window* record = find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(record->instance);
    case GWLP_ID: return record->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(record->style);
    case GWLP_USERDATA: return record->user_data;
    default: break;
  }
  // Dialog-only indexes work only on dialog records; anything else sets an error and returns 0,
  // which cannot be told apart from a stored 0.
  if (record->is_dialog) {
    if (index == DWLP_MSGRESULT) return record->message_result;
    if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(record->dialog_procedure);
    if (index == DWLP_USER) return record->dialog_user;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  Window* record = find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  LONG_PTR previous = 0;
  // The instance and the dialog procedure cannot be set here. A style change sends no message and
  // does not mark the window for painting.
  switch (index) {
    case GWLP_WNDPROC:
      previous = reinterpret_cast<LONG_PTR>(record->procedure);
      record->procedure = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_ID:
      previous = record->id;
      record->id = static_cast<int>(value);
      return previous;
    case GWL_STYLE:
      previous = static_cast<LONG_PTR>(record->style);
      record->style = static_cast<DWORD>(value);
      return previous;
    case GWLP_USERDATA:
      previous = record->user_data;
      record->user_data = value;
      return previous;
    default: break;
  }
  if (record->is_dialog) {
    if (index == DWLP_MSGRESULT) return std::exchange(record->message_result, value);
    if (index == DWLP_USER) return std::exchange(record->dialog_user, value);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

BOOL SetWindowTextW(HWND window, const WCHAR* text) {
  if (find(window) == nullptr) return FALSE;
  // Routed through WM_SETTEXT so a subclassed procedure sees the change; a procedure that returns
  // 0 makes this FALSE.
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, WCHAR* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Cleared first, so a dead window or a procedure that ignores WM_GETTEXT leaves an empty string.
  buffer[0] = u'\0';
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                       reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
  return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL EnableWindow(HWND window, BOOL enable) {
  Window* record = find(window);
  if (record == nullptr) return FALSE;
  const bool was_disabled = (record->style & WS_DISABLED) != 0;
  // When the state would not change, nothing is sent; the call only reports whether the window was
  // already disabled.
  if (was_disabled == (enable == FALSE)) return was_disabled ? TRUE : FALSE;
  if (enable != FALSE) {
    record->style &= ~WS_DISABLED;
  } else {
    record->style |= WS_DISABLED;
    // A window that is disabled loses the focus, and no WM_KILLFOCUS is sent.
    if (win::detail::table().focus == window) win::detail::table().focus = nullptr;
  }
  record->invalid = true;
  SendMessageW(window, WM_ENABLE, enable != FALSE ? TRUE : FALSE, 0);
  win::detail::window_changed(window);
  return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  Window* record = find(window);
  return record != nullptr && (record->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command) {
  Window* record = find(window);
  if (record == nullptr) return FALSE;
  const bool was_visible = (record->style & WS_VISIBLE) != 0;
  // Every command other than SW_HIDE shows the window.
  if (command == SW_HIDE) {
    record->style &= ~WS_VISIBLE;
    // A hidden window is no longer the active one; its owner takes over when it is showing.
    auto& windows = win::detail::table();
    if (windows.active == window) {
      windows.active = IsWindowVisible(record->owner) != FALSE ? record->owner : nullptr;
    }
  } else {
    record->style |= WS_VISIBLE;
    record->invalid = true;
    // Showing a top-level window makes it the active one, even when it was already visible.
    if (record->parent == nullptr) win::detail::table().active = window;
  }
  // WM_SHOWWINDOW and the change notice go out only when visibility actually changed.
  if (was_visible != ((record->style & WS_VISIBLE) != 0)) {
    SendMessageW(window, WM_SHOWWINDOW, command != SW_HIDE ? TRUE : FALSE, 0);
    win::detail::window_changed(window);
  }
  return was_visible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  // A window counts as visible only if it and every parent have WS_VISIBLE.
  for (Window* record = find(window); record != nullptr; record = find(record->parent)) {
    if ((record->style & WS_VISIBLE) == 0) return FALSE;
  }
  return find(window) != nullptr ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
  Window* record = find(window);
  if (record == nullptr) return nullptr;
  return record->parent != nullptr ? record->parent : record->owner;
}

HWND GetWindow(HWND window, UINT command) {
  Window* record = find(window);
  if (record == nullptr || command != GW_OWNER) return nullptr;
  return record->owner;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* record = find(dialog);
  if (record == nullptr) return nullptr;
  // Only direct children are searched, and the first one with the id wins.
  for (HWND child : record->children) {
    Window* item = find(child);
    if (item != nullptr && item->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  Window* record = find(window);
  return record != nullptr ? record->id : 0;
}

BOOL SetWindowContextHelpId(HWND window, DWORD context) {
  Window* record = find(window);
  if (record == nullptr) return FALSE;
  record->help_context = context;
  return TRUE;
}

DWORD GetWindowContextHelpId(HWND window) {
  Window* record = find(window);
  return record != nullptr ? record->help_context : 0;
}

HWND SetFocus(HWND window) {
  auto& windows = win::detail::table();
  const HWND previous = windows.focus;
  // A null window clears the focus, while a dead one is refused with null and changes nothing.
  if (window != nullptr && find(window) == nullptr) return nullptr;
  if (previous == window) return previous;
  // Stored before WM_KILLFOCUS, so that the check below skips WM_SETFOCUS if that handler moved
  // the focus elsewhere.
  windows.focus = window;
  if (find(previous) != nullptr)
    SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window != nullptr && windows.focus == window) {
    SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND GetFocus() {
  const HWND focus = win::detail::table().focus;
  // The stored handle may name a destroyed window, so it is checked before it is returned;
  // GetActiveWindow does the same.
  return find(focus) != nullptr ? focus : nullptr;
}

HWND GetActiveWindow() {
  const HWND active = win::detail::table().active;
  return find(active) != nullptr ? active : nullptr;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  Window* record = find(window);
  if (record == nullptr || rect == nullptr) return FALSE;
  *rect = {0, 0, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top};
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  Window* record = find(window);
  if (record == nullptr || rect == nullptr) return FALSE;
  *rect = record->rect;
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  Window* record = find(window);
  if (record == nullptr) return FALSE;
  // No message is sent; the window is only marked for painting when repaint is set.
  record->rect = {x, y, x + width, y + height};
  if (repaint != FALSE) record->invalid = true;
  return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* /*rect*/, BOOL /*erase*/) {
  Window* record = find(window);
  if (record == nullptr) return FALSE;
  // The whole window is marked, whatever rect and erase say.
  record->invalid = true;
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  Window* record = find(window);
  if (record == nullptr) return FALSE;
  // Paints only a window that is marked and visible along its whole parent chain; the mark is
  // cleared before WM_PAINT.
  if (record->invalid && IsWindowVisible(window)) {
    record->invalid = false;
    SendMessageW(window, WM_PAINT, 0, 0);
  }
  return TRUE;
}

namespace win {

std::u16string window_class(HWND window) {
  Window* record = find(window);
  return record != nullptr ? record->class_name : std::u16string();
}

// Recurses over a copy of the children, because painting may change the list; a window destroyed
// while painting stops the descent below it.
void paint_invalidated(HWND top) {
  UpdateWindow(top);
  Window* record = find(top);
  if (record == nullptr) return;
  const std::vector<HWND> children = record->children;
  for (HWND child : children) paint_invalidated(child);
}

void set_destroy_listener(void (*listener)(HWND window)) {
  detail::table().destroy_listener = listener;
}

}  // namespace win
