// The framework's button.
#pragma once

#include "platform/framework/c_wnd.h"

class CButton : public CWnd {
 public:
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  // BM_SETCHECK takes the state in wparam: 0 unchecked, 1 checked, 2 indeterminate.
  void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
};
