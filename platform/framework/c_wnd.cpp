/*
 * Binds window handles to CWnd objects through two shared maps: permanent entries point to objects
 * owned elsewhere, and temporary entries own theirs. Messages go from AfxWndProc through
 * WindowProc and OnWndMsg into the chained message maps. The first CWnd constructed installs a
 * destroy listener, which unbinds a destroyed window's objects, and an idle hook that frees all
 * temporaries. UpdateData sets a thread-local lockout window whose control notifications are
 * swallowed meanwhile.
 */
#include "platform/framework/c_wnd.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/framework/c_data_exchange.h"
#include "platform/framework/c_dc.h"
#include "platform/framework/c_gdi_object.h"
#include "platform/release/host_text.h"
#include "platform/win/dialog.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/message_box.h"

void afx_window_destroyed(HWND window);

namespace {

struct HandleMaps {
  std::map<HWND, CWnd*> permanent;
  std::map<HWND, std::unique_ptr<CWnd>> temporary;
};

// A function-local static, built on first use, so windows created during other files' static
// initialisation still find the maps.
HandleMaps& maps() {
  static HandleMaps handles;
  return handles;
}

// The window whose control notifications are not dispatched while it exchanges data.
thread_local HWND lockout_window = nullptr;

// The framework learns of every destroyed window and frees temporaries when the loop is idle.
struct Hooks {
  Hooks() {
    win::set_destroy_listener(&afx_window_destroyed);
    win::set_idle_hook(&AfxDeleteTempMap);
  }
};

void install_hooks() { static Hooks hooks; }

// Searches the class's table, then each base table, so a derived entry wins. WM_COMMAND and
// WM_NOTIFY entries must match the code and hold the id within nID..nLastID; for other messages
// the first entry with that message number wins. A BN_CLICKED from id 1003 matches
// ON_BN_CLICKED(1003, ...) but not ON_EN_CHANGE(1003, ...).
const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map != nullptr; map = map->pBaseMap) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry != nullptr && entry->nMessage != 0;
         ++entry) {
      if (entry->nMessage != message) continue;
      if (message == WM_COMMAND || message == WM_NOTIFY) {
        if (entry->nCode == code && id >= entry->nID && id <= entry->nLastID) return entry;
      } else {
        return entry;
      }
    }
  }
  return nullptr;
}

}  // namespace

// A permanent object survives, since its owner deletes it, but loses its handle, saved procedure
// and ownership, so its destructor later does nothing. A temporary object is deleted by the erase,
// with its handle cleared first so that destructor returns at once.
void afx_window_destroyed(HWND window) {
  auto& handles = maps();
  if (const auto found = handles.permanent.find(window); found != handles.permanent.end()) {
    CWnd* object = found->second;
    object->m_hWnd = nullptr;
    object->m_pfnSuper = nullptr;
    object->m_bOwnsWindow = false;
    handles.permanent.erase(found);
  }
  if (const auto found = handles.temporary.find(window); found != handles.temporary.end()) {
    found->second->m_hWnd = nullptr;
    handles.temporary.erase(found);
  }
}

CWnd::CWnd() { install_hooks(); }

CWnd::~CWnd() {
  if (m_hWnd == nullptr) return;
  // Destroying the owned window runs afx_window_destroyed, which clears m_hWnd, so the Detach
  // below is for objects that did not own their window.
  if (m_bOwnsWindow) {
    ::DestroyWindow(m_hWnd);
  }
  if (m_hWnd != nullptr) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  const auto& permanent = maps().permanent;
  const auto found = permanent.find(window);
  return found != permanent.end() ? found->second : nullptr;
}

// Null or dead handles give null. Otherwise this returns the permanent object, or else a temporary
// one the map owns. A temporary lasts only until the next idle cleanup or the window's
// destruction, so callers must not keep it.
CWnd* CWnd::FromHandle(HWND window) {
  if (window == nullptr || ::IsWindow(window) == FALSE) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(window); permanent != nullptr) return permanent;
  auto& temporary = maps().temporary;
  if (const auto found = temporary.find(window); found != temporary.end()) {
    return found->second.get();
  }
  auto object = std::make_unique<CWnd>();
  object->m_hWnd = window;
  CWnd* result = object.get();
  temporary.emplace(window, std::move(object));
  return result;
}

// Fails when this object is already bound, when the handle is null or not a window, or when
// another object holds it.
BOOL CWnd::Attach(HWND window) {
  if (window == nullptr || m_hWnd != nullptr || ::IsWindow(window) == FALSE ||
      FromHandlePermanent(window) != nullptr) {
    return FALSE;
  }
  // A temporary object of the window gives way to the permanent one.
  auto& temporary = maps().temporary;
  if (const auto found = temporary.find(window); found != temporary.end()) {
    found->second->m_hWnd = nullptr;
    temporary.erase(found);
  }
  m_hWnd = window;
  maps().permanent.emplace(window, this);
  return TRUE;
}

// A subclassed window gets its old procedure back first; if the procedure were left in place,
// AfxWndProc would find no object and send the window's messages to DefWindowProcW.
HWND CWnd::Detach() {
  if (m_hWnd == nullptr) return nullptr;
  if (m_pfnSuper != nullptr) UnsubclassWindow();
  maps().permanent.erase(m_hWnd);
  m_bOwnsWindow = false;
  return std::exchange(m_hWnd, nullptr);
}

// Attach comes first, so AfxWndProc finds the object from the first message under the new
// procedure; the old procedure is kept for DefWindowProc and UnsubclassWindow.
BOOL CWnd::SubclassWindow(HWND window) {
  if (!Attach(window)) return FALSE;
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  const HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return control != nullptr ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == nullptr || m_pfnSuper == nullptr) return nullptr;
  SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  const HWND window = m_hWnd;
  maps().permanent.erase(window);
  m_hWnd = nullptr;
  return window;
}

// Fills the CREATESTRUCTW in the structure's field order so PreCreateWindow can change it; nID
// goes in the menu field. A rect with left 10, top 20, right 110 and bottom 70 gives x 10, y 20,
// cx 100 and cy 50.
BOOL CWnd::Create(const WCHAR* lpszClassName, const WCHAR* lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* /*pContext*/) {
  CREATESTRUCTW cs{nullptr,
                   nullptr,
                   reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID)),
                   pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                   rect.bottom - rect.top,
                   rect.right - rect.left,
                   rect.top,
                   rect.left,
                   static_cast<LONG>(dwStyle),
                   lpszWindowName,
                   lpszClassName,
                   0};
  if (!PreCreateWindow(cs)) return FALSE;
  const HWND window =
      ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                        cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, nullptr);
  if (window == nullptr || !SubclassWindow(window)) return FALSE;
  m_bOwnsWindow = true;
  return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& /*cs*/) { return TRUE; }

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
void CWnd::SetWindowText(const host_char* text) { ::SetWindowTextW(m_hWnd, win::Wide_Text(text)); }

// One extra unit is allowed for the terminator; the result is cut to the count GetWindowTextW
// copied, which can be below the reported length.
void CWnd::GetWindowText(CString& text) const {
  const int length = ::GetWindowTextLengthW(m_hWnd);
  std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
  const int copied = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
  buffer.resize(static_cast<std::size_t>(copied));
  text = CString(win::host_text(buffer));
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
void CWnd::SetDlgItemText(int id, const host_char* text) {
  ::SetDlgItemTextW(m_hWnd, id, win::Wide_Text(text));
}
void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wparam, LPARAM lparam) const {
  return ::SendMessageW(m_hWnd, message, wparam, lparam);
}

int CWnd::MessageBox(const host_char* text, const host_char* caption, UINT type) {
  return ::MessageBoxW(m_hWnd, win::Wide_Text(text), win::Wide_Text(caption), type);
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

// A null context gives 0. The framework forgets the context's temporary object before the handle
// goes back to this window.
int CWnd::ReleaseDC(CDC* dc) {
  if (dc == nullptr) return 0;
  const HDC handle = dc->m_hDC;
  afx::forget_temporary_dc(handle);
  return ::ReleaseDC(m_hWnd, handle);
}

// The Restore guard puts back the previous lockout window on every exit, including the FALSE
// return and other exceptions, so nested exchanges restore the outer window. A CUserException from
// a validation ends the exchange with FALSE.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  const HWND previous = std::exchange(lockout_window, m_hWnd);
  struct Restore {
    HWND window;
    ~Restore() { lockout_window = window; }
  } restore{previous};
  CDataExchange exchange(this, bSaveAndValidate);
  try {
    DoDataExchange(&exchange);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wparam, lparam, &result)) result = DefWindowProc(message, wparam, lparam);
  return result;
}

// For WM_COMMAND the code and id come from wparam's halves, and for WM_NOTIFY from the NMHDR:
// wparam 0x03000456 gives code 0x0300 and id 0x0456. Notifications swallowed by the lockout report
// handled, so DefWindowProc never sees them.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  *result = 0;
  UINT code = 0;
  UINT id = 0;
  if (message == WM_COMMAND) {
    code = HIWORD(wparam);
    id = LOWORD(wparam);
    // A zero lparam is a menu or accelerator command, which the lockout never blocks.
    if (lparam != 0 && lockout_window != nullptr && lockout_window == m_hWnd) return TRUE;
  } else if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    if (header == nullptr) return FALSE;
    if (lockout_window != nullptr && lockout_window == m_hWnd) return TRUE;
    code = header->code;
    id = static_cast<UINT>(header->idFrom);
  } else if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
    // Owner-drawn items go to the control's own object.
    HWND control = nullptr;
    if (message == WM_DRAWITEM) {
      control = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)->hwndItem;
    } else {
      control = ::GetDlgItem(m_hWnd, static_cast<int>(wparam));
    }
    // Only a permanent child object can take the reflected message; when it declines, the parent's
    // map is searched as usual.
    CWnd* child = FromHandlePermanent(control);
    if (child != nullptr && child->OnChildNotify(message, wparam, lparam, result)) return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = find_entry(GetMessageMap(), message, code, id);
  if (entry == nullptr) return FALSE;
  *result = entry->pfn(this, wparam, lparam);
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (m_pfnSuper != nullptr) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wparam, lparam);
  return ::DefWindowProcW(m_hWnd, message, wparam, lparam);
}

BOOL CWnd::OnChildNotify(UINT /*message*/, WPARAM /*wparam*/, LPARAM /*lparam*/,
                         LRESULT* /*result*/) {
  return FALSE;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

void AfxDeleteTempMap() {
  auto& temporary = maps().temporary;
  // Handles are cleared before the objects are deleted, so their destructors neither detach nor
  // destroy windows.
  for (auto& [window, object] : temporary) object->m_hWnd = nullptr;
  temporary.clear();
  afx::delete_temporary_dcs();
  afx::delete_temporary_gdi_objects();
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CWnd* object = CWnd::FromHandlePermanent(window);
  if (object == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  return object->WindowProc(message, wparam, lparam);
}

namespace afx {

// A scroll message from a window's own scroll bar carries lparam 0, which gives null here; a
// control gives its permanent or temporary object.
CWnd* scroll_source(LPARAM lparam) { return CWnd::FromHandle(reinterpret_cast<HWND>(lparam)); }

}  // namespace afx
