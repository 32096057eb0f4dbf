#include "platform/framework/c_file_dialog.h"

#include <algorithm>
#include "platform/release/host_text.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const WCHAR* lpszDefExt, const WCHAR* lpszFileName,
                         DWORD dwFlags, const WCHAR* lpszFilter, CWnd* pParentWnd, DWORD /*dwSize*/,
                         BOOL /*bVistaStyle*/)
    : open_(bOpenFileDialog), parent_(pParentWnd), file_(32768, HT('\0')) {
  if (lpszDefExt != nullptr) default_extension_ = lpszDefExt;
  if (lpszFilter != nullptr) {
    filter_ = lpszFilter;
    std::replace(filter_.begin(), filter_.end(), HT('|'), HT('\0'));
  }
  filter_.push_back(HT('\0'));
  if (lpszFileName != nullptr) {
    const host_string_view name(lpszFileName);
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

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const {
  const host_string_view path(m_ofn.lpstrFile);
  const std::size_t slash = path.find_last_of(HT("\\/"));
  return CString(slash == host_string_view::npos ? path : path.substr(slash + 1));
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const std::size_t dot = name.str().rfind(HT('.'));
  return dot == host_string::npos ? CString() : CString(name.str().substr(dot + 1));
}
