/*
 * Runs framework dialogs through one dialog procedure. DoModal and Create pass the CDialog as the
 * creation parameter. At WM_INITDIALOG the procedure attaches that object to the window; after
 * that, each message finds the object by its handle and is offered to OnWndMsg. CDialog::OnWndMsg
 * answers WM_INITDIALOG with OnInitDialog, tries the message map next, and turns unhandled OK and
 * Cancel clicks into OnOK and OnCancel.
 */
#include "platform/framework/c_dialog.h"

#include "platform/framework/resource_chain.h"
#include "platform/win/dialog.h"

// Binds the dialog object at WM_INITDIALOG (its creation parameter) and routes every message
// to its message map; what the map leaves goes to the system's default dialog handling.
INT_PTR afx_dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* object = reinterpret_cast<CDialog*>(lparam);
    // Attaching before the lookup lets WM_INITDIALOG itself reach the object; an object that is
    // already bound is not bound again.
    if (object != nullptr && object->m_hWnd == nullptr) object->Attach(dialog);
  }
  CWnd* object = CWnd::FromHandlePermanent(dialog);
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no object and get the system's
  // default handling.
  if (object == nullptr) return FALSE;
  LRESULT result = 0;
  if (!object->OnWndMsg(message, wparam, lparam, &result)) return FALSE;
  // For WM_INITDIALOG the return value is itself the answer (TRUE lets the system set the focus);
  // other results go through DWLP_MSGRESULT.
  if (message == WM_INITDIALOG) return result;
  // The handler may have destroyed the window, so the window is checked before the result is
  // stored.
  if (::IsWindow(dialog) != FALSE) SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

namespace {

HINSTANCE template_module(const WCHAR* name) {
  // Only numeric template ids are looked up in the resource chain; a named template gets a null
  // module.
  if (!IS_INTRESOURCE(name)) return nullptr;
  return AfxFindDialogResourceHandle(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate),
      m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)),
      m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  // Only a window not marked as owned by Create is detached here.
  if (m_hWnd != nullptr && !m_bOwnsWindow) Detach();
}

BOOL CDialog::Create(const WCHAR* lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (pParentWnd != nullptr) m_pParentWnd = pParentWnd;
  const HWND parent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
  const HWND window =
      ::CreateDialogParamW(template_module(lpszTemplateName), lpszTemplateName, parent,
                           &afx_dialog_procedure, reinterpret_cast<LPARAM>(this));
  if (window == nullptr) return FALSE;
  m_bOwnsWindow = true;
  return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

INT_PTR CDialog::DoModal() {
  if (m_lpszTemplateName == nullptr) return -1;
  const HWND parent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
  const INT_PTR result =
      ::DialogBoxParamW(template_module(m_lpszTemplateName), m_lpszTemplateName, parent,
                        &afx_dialog_procedure, reinterpret_cast<LPARAM>(this));
  // The handle is stale after the modal run; detaching it lets the same object run again.
  if (m_hWnd != nullptr) Detach();
  return result;
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed exchange keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_INITDIALOG) {
    *result = OnInitDialog();
    return TRUE;
  }
  if (CWnd::OnWndMsg(message, wparam, lparam, result)) return TRUE;
  // OK and Cancel when the map has nothing for them, from the buttons, Enter, Escape or the
  // close box.
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    if (LOWORD(wparam) == IDOK) {
      OnOK();
      return TRUE;
    }
    if (LOWORD(wparam) == IDCANCEL) {
      OnCancel();
      return TRUE;
    }
  }
  return FALSE;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()
