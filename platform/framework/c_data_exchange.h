// Dialog data exchange: moving values between a dialog's controls and its members, in either
// direction, with validation when saving. A failed validation tells the user once, puts the
// focus on the control and makes UpdateData return FALSE; the members exchanged before it keep
// their new values.
#pragma once

#include "platform/framework/c_string.h"
#include "platform/win/window_types.h"

class CWnd;

// Thrown by CDataExchange::Fail and caught by UpdateData.
struct CUserException {};

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  bool m_bEditLastControl = false;

  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  [[noreturn]] void Fail();
};

// Check boxes: 0, 1 or 2 (indeterminate).
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Binds the control to the object the first time (subclassing); later exchanges find it bound.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// Combo boxes. Towards the control: selects the first entry whose text begins with value
// (letter case ignored); with an empty value or no such entry the selection stays. From the
// control: the text of the selection ("" for none), or the edit field's text.
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// Towards the controls: the limit of typing into the last exchanged edit. Saving: a longer text
// fails with the message "Please enter no more than <n> characters.".
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
