/*
 * Wraps the system open and save dialogs in one OPENFILENAMEW, built at construction. Its filter,
 * default extension and name buffer point into the object's own members, so m_ofn is only valid
 * inside that object. DoModal fills in the owner window, and the Get functions read the chosen
 * path back from the name buffer.
 */
#include "platform/framework/c_file_dialog.h"

#include <algorithm>
#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const host_char* lpszDefExt,
                         const host_char* lpszFileName, DWORD dwFlags, const host_char* lpszFilter,
                         CWnd* pParentWnd, DWORD /*dwSize*/, BOOL /*bVistaStyle*/)
    : open_(bOpenFileDialog), parent_(pParentWnd), file_(32768, u'\0') {
  if (lpszDefExt != nullptr) default_extension_ = win::wide_text(lpszDefExt);
  if (lpszFilter != nullptr) {
    filter_ = win::wide_text(lpszFilter);
    // Bars become the nulls the system expects: "Text|*.txt||" becomes "Text", "*.txt" and an
    // empty string. The null pushed below ends the list even when the filter is empty or lacks the
    // closing bars.
    std::replace(filter_.begin(), filter_.end(), u'|', u'\0');
  }
  filter_.push_back(u'\0');
  if (lpszFileName != nullptr) {
    const std::u16string name = win::wide_text(lpszFileName);
    // A longer initial name is cut so that at least one terminating null remains in the 32768-slot
    // buffer.
    std::copy_n(name.begin(), std::min(name.size(), file_.size() - 1), file_.begin());
  }
  m_ofn.lStructSize = sizeof(OPENFILENAMEW);
  m_ofn.lpstrFilter = filter_.c_str();
  m_ofn.lpstrFile = file_.data();
  m_ofn.nMaxFile = static_cast<DWORD>(file_.size());
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  m_ofn.lpstrDefExt = lpszDefExt != nullptr ? default_extension_.c_str() : nullptr;
}

INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner = parent_ != nullptr ? parent_->m_hWnd : nullptr;
  const BOOL chosen = open_ ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
  return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(win::host_text(m_ofn.lpstrFile)); }

CString CFileDialog::GetFileName() const {
  const host_string path = win::host_text(m_ofn.lpstrFile);
  const std::size_t slash = path.find_last_of(HT("\\/"));
  return CString(slash == host_string::npos ? path : path.substr(slash + 1));
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  // The extension comes only from the file name, so a dot in a folder name is ignored; "a.tar.gz"
  // gives "gz".
  const std::size_t dot = name.str().rfind(HT('.'));
  return dot == host_string::npos ? CString() : CString(name.str().substr(dot + 1));
}
