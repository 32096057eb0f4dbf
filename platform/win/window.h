// Headless windows: objects with a handle, class, text, style, id, position and a window
// procedure. Messages are delivered synchronously: SendMessageW calls the procedure and
// returns its result. Nothing is drawn on a screen; controls paint into recording device
// contexts (gdi.h) when the modal loop paints what was invalidated.
//
// Windows belong to the thread that uses the user interface; nothing here is locked.
#pragma once

#include <string>

#include "platform/win/messages.h"
#include "platform/win/window_types.h"

struct CREATESTRUCTW {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  const WCHAR* lpszName;
  const WCHAR* lpszClass;
  DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTW;

// Creates a window of one of the classes of dialog_template.h (or a plain window of any other
// class name, handled by DefWindowProcW). A child takes menu as its id; x, y, width and height
// are pixels relative to the parent. Sends WM_CREATE; null when the parent is not a window.
HWND CreateWindowExW(DWORD ex_style, const WCHAR* class_name, const WCHAR* window_name, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
// Destroys the window and its children (children first get WM_DESTROY after their parent,
// WM_NCDESTROY last), as the system does.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

LONG_PTR GetWindowLongPtrW(HWND window, int index);
// GWLP_WNDPROC replaces the window procedure (subclassing) and returns the previous one.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

BOOL SetWindowTextW(HWND window, const WCHAR* text);
int GetWindowTextW(HWND window, WCHAR* buffer, int size);
int GetWindowTextLengthW(HWND window);

// Returns whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);

HWND GetParent(HWND window);
// The owner of a popup window; null for a child.
HWND GetWindow(HWND window, UINT command);
inline constexpr UINT GW_OWNER = 4;
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
// The help context id that a help request (F1) on the window carries; 0 unless set.
BOOL SetWindowContextHelpId(HWND window, DWORD context);
DWORD GetWindowContextHelpId(HWND window);

// Focus within the thread's windows; sends WM_KILLFOCUS and WM_SETFOCUS.
HWND SetFocus(HWND window);
HWND GetFocus();
// The top-level window that was activated last and still exists and is enabled; null for none.
HWND GetActiveWindow();

BOOL GetClientRect(HWND window, RECT* rect);
// Relative to the parent for a child, in pixels.
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// Marks the window for painting; the modal loop paints marked windows before it asks the user
// for the next input. UpdateWindow paints a marked window now.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);

namespace win {

// The window's class name as registered (e.g. u"Button").
std::u16string window_class(HWND window);
// Paints every marked window of the tree under top (top included), parents first.
void paint_invalidated(HWND top);

// Called with each window that is destroyed, after WM_NCDESTROY; the framework drops its
// objects of the window there. One listener.
void set_destroy_listener(void (*listener)(HWND window));

}  // namespace win
