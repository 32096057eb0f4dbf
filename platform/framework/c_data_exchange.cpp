/*
 * Moves values between a dialog's controls and its members. Every DDX call first records its
 * control through PrepareCtrl or PrepareEditCtrl. A later DDV call and Fail then know which
 * control was exchanged last and whether it is an edit. When saving, Fail focuses that control and
 * selects all of an edit's text before throwing CUserException.
 */
#include "platform/framework/c_data_exchange.h"

#include <string>

#include "platform/framework/afx_message_box.h"
#include "platform/framework/c_wnd.h"
#include "platform/framework/format.h"
#include "platform/release/host_text.h"
#include "platform/win/dialog.h"
#include "platform/win/host_text_conversion.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int id) {
  // Remembered for Fail and DDV_MaxChars. The flag is reset to non-edit here, so only
  // PrepareEditCtrl marks an edit.
  m_idLastControl = id;
  m_bEditLastControl = false;
  return ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  const HWND control = PrepareCtrl(id);
  m_bEditLastControl = true;
  return control;
}

void CDataExchange::Fail() {
  // The focus moves only while saving; an id of 0 means no control has been prepared yet.
  if (m_bSaveAndValidate && m_idLastControl != 0) {
    const HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
    if (control != nullptr) {
      ::SetFocus(control);
      if (m_bEditLastControl) ::SendMessageW(control, EM_SETSEL, 0, -1);
    }
  }
  throw CUserException{};
}

namespace {

host_string window_text(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  // Sized one above the reported length for the terminator. The copied count then trims the
  // string, which also covers text shorter than first reported.
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return win::host_text(text);
}

}  // namespace

void DDX_Check(CDataExchange* pDX, int id, int& value) {
  const HWND control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
  } else {
    // Values outside 0..2 reach the control as 0 (unchecked).
    const int check = value >= 0 && value <= 2 ? value : 0;
    ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(check), 0);
  }
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  // An object that already has a window is left as it is, so repeated exchanges subclass only
  // once.
  if (control.m_hWnd != nullptr) return;
  pDX->PrepareCtrl(id);
  control.SubclassDlgItem(static_cast<UINT>(id), pDX->m_pDlgWnd);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value) {
  const HWND control = pDX->PrepareCtrl(id);
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
  // A drop-down list has no edit field, so a value that matches no entry cannot be shown in it.
  const bool list = (style & CBS_TYPEMASK) == CBS_DROPDOWNLIST;
  if (pDX->m_bSaveAndValidate) {
    value = CString(window_text(control));
    return;
  }
  if (value.IsEmpty()) {
    // Only an editable combo has its text cleared; a list keeps its selection.
    if (!list) ::SetWindowTextW(control, u"");
    return;
  }
  const win::Wide_Text wide(value.GetString());
  // A start index of -1 searches from the first entry. With no match, an editable combo shows the
  // value as typed text.
  const LRESULT found =
      ::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(static_cast<const char16_t*>(wide)));
  if (found == CB_ERR && !list) ::SetWindowTextW(control, wide);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
  const HWND control = pDX->PrepareEditCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    value = CString(window_text(control));
  } else {
    ::SetWindowTextW(control, win::Wide_Text(value.GetString()));
  }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() > nChars) {
      AfxMessageBox(afx::format(HT("Please enter no more than %d characters."), nChars).c_str(),
                    MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    return;
  }
  // Towards the controls, with nothing exchanged yet, there is no control to limit.
  if (pDX->m_idLastControl == 0) return;
  const HWND control = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl);
  // An edit gets EM_LIMITTEXT; any other last control gets CB_LIMITTEXT.
  if (pDX->m_bEditLastControl) {
    ::SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  } else {
    ::SendMessageW(control, CB_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}
