// The framework's window object: a C++ object bound to a window handle.
//
// A permanent object is bound with Attach, Create or SubclassWindow and is found again by
// FromHandle; a window without one gets a temporary object from FromHandle, which the framework
// frees when the modal loop is idle, when the window is destroyed, or with AfxDeleteTempMap.
// Messages reach the object's message map (message_map.h) through WindowProc: the dialog
// procedure for dialogs, and the framework's window procedure for subclassed controls.
// Owner-drawn items are reflected to the control's own object (OnChildNotify). While UpdateData
// runs, control notifications to that window are not dispatched.
#pragma once

#include "platform/framework/afx_geometry.h"
#include "platform/framework/c_cmd_target.h"
#include "platform/framework/c_string.h"
#include "platform/win/window.h"

class CDataExchange;
class CDC;
struct CCreateContext;

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT

  // Binding.
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);
  BOOL Attach(HWND window);
  HWND Detach();
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Creation; a window made here is destroyed with its object.
  virtual BOOL Create(const WCHAR* lpszClassName, const WCHAR* lpszWindowName, DWORD dwStyle,
                      const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext* pContext = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
  virtual BOOL DestroyWindow();

  // State.
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  void SetWindowText(const host_char* text);
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  int GetDlgCtrlID() const;
  CWnd* GetDlgItem(int id) const;
  CWnd* GetParent() const;
  void SetDlgItemText(int id, const host_char* text);
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  CWnd* SetFocus();
  void GetClientRect(RECT* rect) const;
  void Invalidate(BOOL bErase = TRUE);
  void UpdateWindow();
  LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  int MessageBox(const host_char* text, const host_char* caption = nullptr, UINT type = 0);

  // A device context of the window as a temporary object; give it back with ReleaseDC.
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

  // Data exchange between the controls and the members: TRUE saves into the members.
  // FALSE when a validation failed (it has told the user).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);

  // Message handling.
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  // A message the parent reflects to this control (WM_DRAWITEM, WM_MEASUREITEM); TRUE when
  // handled.
  virtual BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

  WNDPROC m_pfnSuper = nullptr;  // the procedure replaced by subclassing
  bool m_bOwnsWindow = false;

 private:
  friend void afx_window_destroyed(HWND window);
};

// Frees the temporary objects of windows, device contexts and GDI objects.
void AfxDeleteTempMap();

// The framework's window procedure for subclassed windows.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
