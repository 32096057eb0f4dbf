// The framework's open and save file dialogs (win/file_dialogs.h): the filter is written in the
// framework's bar form, "Description|pattern|...||". The name buffer holds paths of up to
// 32767 characters.
#pragma once

#include <vector>

#include "platform/framework/c_string.h"
#include "platform/framework/c_wnd.h"
#include "platform/release/host_text.h"
#include "platform/win/file_dialogs.h"
#include "platform/win/message_box.h"

class CFileDialog : public CWnd {
 public:
  explicit CFileDialog(BOOL bOpenFileDialog, const host_char* lpszDefExt = nullptr,
                       const host_char* lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       const host_char* lpszFilter = nullptr, CWnd* pParentWnd = nullptr,
                       DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

  // IDOK with a path chosen, IDCANCEL otherwise.
  virtual INT_PTR DoModal();
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;

  OPENFILENAMEW m_ofn{};

 private:
  BOOL open_;
  CWnd* parent_;
  std::u16string default_extension_;
  std::u16string filter_;
  std::vector<WCHAR> file_;
};
