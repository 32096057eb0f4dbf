// The framework's dialog on a template of the current resource module (or the resource chain).
// DoModal runs it modally (win::DialogBoxParamW: the parent is disabled for the run); Create
// makes it modeless. OK (IDOK) and Cancel (IDCANCEL), and so Enter, Escape and the close box,
// reach the virtual OnOK and OnCancel.
#pragma once

#include "platform/framework/c_wnd.h"

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless, on the template named; TRUE when the window exists.
  virtual BOOL Create(const WCHAR* lpszTemplateName, CWnd* pParentWnd = nullptr);
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // Runs the dialog: the result given to EndDialog, -1 when it could not be created.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  // Runs the first data exchange towards the controls; TRUE lets the system set the focus.
  virtual BOOL OnInitDialog();

  // CWnd
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  using CWnd::Create;

  // Saves the controls into the members (UpdateData) and ends with IDOK; stays open when the
  // exchange fails.
  virtual void OnOK();
  // Ends with IDCANCEL.
  virtual void OnCancel();

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

  UINT m_nIDHelp = 0;
  const WCHAR* m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;

 private:
  friend INT_PTR afx_dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
};
