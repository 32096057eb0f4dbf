// The application object: one per module, constructed by the module's static initialisers.
#pragma once

#include "platform/framework/c_string.h"
#include "platform/framework/c_win_thread.h"
#include "platform/framework/module_state.h"
#include "platform/win/types.h"

class CWinApp : public CWinThread {
 public:
  // Registers the object in the state of the module whose initialisers construct it. Inline on
  // purpose: AfxGetStaticModuleState then resolves inside that module.
  explicit CWinApp(const host_char* pszAppName = nullptr)
      : CWinApp(AfxGetStaticModuleState(), pszAppName) {}
  ~CWinApp() override;

  // CWinThread
  BOOL InitInstance() override;
  int ExitInstance() override;

  HINSTANCE m_hInstance = nullptr;
  const host_char* m_pszAppName = nullptr;  // null when constructed without a name

 protected:
  CWinApp(AFX_MODULE_STATE* module_state, const host_char* pszAppName);
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 private:
  AFX_MODULE_STATE* module_state_;
  CString app_name_;
};
