// A control of a dialog seen through its framework class for the span of one use. The dialog
// binds no member to it; the object is attached to the control and detached again.
#pragma once

#include "platform/framework/c_wnd.h"

namespace lindram::settings {

template <class Control>
class Dialog_Control {
 public:
  Dialog_Control(const CWnd& dialog, int id) {
    if (CWnd* window = dialog.GetDlgItem(id)) m_control.Attach(window->GetSafeHwnd());
  }
  Dialog_Control(const Dialog_Control&) = delete;
  Dialog_Control& operator=(const Dialog_Control&) = delete;
  ~Dialog_Control() { m_control.Detach(); }

  Control* operator->() { return &m_control; }
  Control& operator*() { return m_control; }

 private:
  Control m_control;
};

}  // namespace lindram::settings
