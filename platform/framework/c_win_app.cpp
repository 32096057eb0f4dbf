/*
 * Registers the application object in its module state on construction and unregisters it on
 * destruction, aborting when a module makes a second one.
 */
#include "platform/framework/c_win_app.h"

#include <cstdio>
#include <cstdlib>

CWinApp::CWinApp(AFX_MODULE_STATE* module_state, const host_char* pszAppName)
    : module_state_(module_state) {
  if (pszAppName != nullptr) {
    app_name_ = pszAppName;
    // The name points into the object's own copy, so the caller's text need not outlive the call.
    m_pszAppName = app_name_.GetString();
  }
  if (module_state_->m_pCurrentWinApp != nullptr) {
    std::fputs("framework: a module constructed a second application object\n", stderr);
    std::abort();
  }
  module_state_->m_pCurrentWinApp = this;
  module_state_->m_lpszCurrentAppName = m_pszAppName;
}

CWinApp::~CWinApp() {
  // Clears only its own registration.
  if (module_state_->m_pCurrentWinApp == this) {
    module_state_->m_pCurrentWinApp = nullptr;
    module_state_->m_lpszCurrentAppName = nullptr;
  }
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()
