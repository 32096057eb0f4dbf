// Message maps: each class's table of handlers, chained to its base class's table. CWnd
// dispatches window messages through them (c_wnd.h).
//
// Entries name the handler by its member name within the class of the map, e.g.
//   BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//     ON_BN_CLICKED(1003, OnHelp)
//     ON_NOTIFY(NM_CUSTOMDRAW, 1034, OnSliderCustomDraw)
//   END_MESSAGE_MAP()
// Each entry holds a small function made for that handler's signature, so a handler of the
// wrong signature does not compile.
#pragma once

#include <cstdint>

#include "platform/win/messages.h"
#include "platform/win/types.h"
#include "platform/win/window_types.h"

class CCmdTarget;
class CWnd;

// Calls the entry's handler on the target with the message's parameters; the result is the
// message's answer.
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wparam, LPARAM lparam);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // 0 ends the table
  UINT nCode;     // WM_COMMAND: the notification code; WM_NOTIFY: NMHDR::code
  UINT nID;
  UINT nLastID;
  std::uintptr_t nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* pBaseMap;  // null for the root class
  const AFX_MSGMAP_ENTRY* lpEntries;
};

namespace afx {

template <typename T, void (T::*F)()>
LRESULT command_thunk(CCmdTarget* target, WPARAM, LPARAM) {
  (static_cast<T*>(target)->*F)();
  return 0;
}

template <typename T, void (T::*F)(NMHDR*, LRESULT*)>
LRESULT notify_thunk(CCmdTarget* target, WPARAM, LPARAM lparam) {
  LRESULT result = 0;
  (static_cast<T*>(target)->*F)(reinterpret_cast<NMHDR*>(lparam), &result);
  return result;
}

template <typename T, BOOL (T::*F)(HELPINFO*)>
LRESULT help_thunk(CCmdTarget* target, WPARAM, LPARAM lparam) {
  return (static_cast<T*>(target)->*F)(reinterpret_cast<HELPINFO*>(lparam));
}

// The scroll bar argument is the control that scrolled (a trackbar), as a framework window.
CWnd* scroll_source(LPARAM lparam);

template <typename T, void (T::*F)(UINT, UINT, CWnd*)>
LRESULT scroll_thunk(CCmdTarget* target, WPARAM wparam, LPARAM lparam) {
  (static_cast<T*>(target)->*F)(LOWORD(wparam), HIWORD(wparam), scroll_source(lparam));
  return 0;
}

}  // namespace afx

#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const AFX_MSGMAP* GetThisMessageMap();     \
  const AFX_MSGMAP* GetMessageMap() const override; \
                                                    \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY message_entries[] = {
#define END_MESSAGE_MAP()                                                                      \
  { 0, 0, 0, 0, 0, nullptr }                                                                   \
  }                                                                                            \
  ;                                                                                            \
  static const AFX_MSGMAP message_map{TheBaseClass::GetThisMessageMap(), &message_entries[0]}; \
  return &message_map;                                                                         \
  }

// A command or control notification (WM_COMMAND): void handler().
#define ON_CONTROL(code, id, memberFxn) \
  {WM_COMMAND,                          \
   static_cast<UINT>(code),             \
   static_cast<UINT>(id),               \
   static_cast<UINT>(id),               \
   0,                                   \
   &afx::command_thunk<ThisClass, &ThisClass::memberFxn>},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)

// A common-control notification (WM_NOTIFY): void handler(NMHDR*, LRESULT* result).
#define ON_NOTIFY(code, id, memberFxn) \
  {WM_NOTIFY,                          \
   static_cast<UINT>(code),            \
   static_cast<UINT>(id),              \
   static_cast<UINT>(id),              \
   0,                                  \
   &afx::notify_thunk<ThisClass, &ThisClass::memberFxn>},

// WM_HELP: BOOL OnHelpInfo(HELPINFO*).
#define ON_WM_HELPINFO() {WM_HELP, 0, 0, 0, 0, &afx::help_thunk<ThisClass, &ThisClass::OnHelpInfo>},

// WM_HSCROLL and WM_VSCROLL: void OnHScroll(UINT code, UINT position, CWnd* scroll_bar).
#define ON_WM_HSCROLL() \
  {WM_HSCROLL, 0, 0, 0, 0, &afx::scroll_thunk<ThisClass, &ThisClass::OnHScroll>},
#define ON_WM_VSCROLL() \
  {WM_VSCROLL, 0, 0, 0, 0, &afx::scroll_thunk<ThisClass, &ThisClass::OnVScroll>},
