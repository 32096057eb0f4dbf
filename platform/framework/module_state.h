// Per-module framework state. Each module that links the framework's per-module part has its
// own state (AfxGetStaticModuleState); the state current on a thread says which module's
// instance, resources and application object framework calls use.
#pragma once

#include "platform/release/host_text.h"
#include "platform/win/types.h"

class CWinApp;

struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  CWinApp* m_pCurrentWinApp = nullptr;
  const host_char* m_lpszCurrentAppName = nullptr;
};

// The state current on this thread; the host program's own state when no module switched.
AFX_MODULE_STATE* AfxGetModuleState();

// The calling module's own state. Defined in the per-module part (lindram_framework_module)
// with hidden visibility, so every module that links it gets its own; not defined in the
// framework's shared library.
AFX_MODULE_STATE* AfxGetStaticModuleState();

// Makes a state current on this thread for its lifetime and restores the previous one after.
class AFX_MAINTAIN_STATE {
 public:
  explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state);
  AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
  AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;
  ~AFX_MAINTAIN_STATE();

 private:
  AFX_MODULE_STATE* previous_;
};

#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE afx_manage_state_scope_(state)

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
CWinApp* AfxGetApp();
const host_char* AfxGetAppName();
