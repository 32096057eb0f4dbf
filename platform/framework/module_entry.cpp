/*
 * Handles a module's process attach and detach for its framework state. Attach aims the state's
 * handles at the module, runs InitInstance of its application object and joins the resource chain.
 * Detach runs ExitInstance, leaves the chain and clears the handles. Other reasons succeed
 * unchanged.
 */
#include "platform/framework/module_entry.h"

#include "platform/framework/c_win_app.h"
#include "platform/framework/resource_chain.h"

namespace {

void clear_handles(AFX_MODULE_STATE& state) {
  state.m_hCurrentInstanceHandle = nullptr;
  state.m_hCurrentResourceHandle = nullptr;
  if (state.m_pCurrentWinApp != nullptr) state.m_pCurrentWinApp->m_hInstance = nullptr;
}

BOOL attach(AFX_MODULE_STATE& state, HINSTANCE module) {
  state.m_hCurrentInstanceHandle = module;
  state.m_hCurrentResourceHandle = module;
  // Current while InitInstance or ExitInstance runs, so framework calls made inside them use this
  // module's handles.
  AFX_MANAGE_STATE(&state);
  CWinApp* app = state.m_pCurrentWinApp;
  if (app != nullptr) {
    app->m_hInstance = module;
    if (!app->InitInstance()) {
      app->ExitInstance();
      clear_handles(state);
      return FALSE;
    }
  }
  // Reached only after InitInstance succeeds, so a refused load never enters the chain.
  AfxAddToResourceChain(&state);
  return TRUE;
}

BOOL detach(AFX_MODULE_STATE& state) {
  {
    AFX_MANAGE_STATE(&state);
    if (state.m_pCurrentWinApp != nullptr) state.m_pCurrentWinApp->ExitInstance();
  }
  AfxRemoveFromResourceChain(&state);
  clear_handles(state);
  return TRUE;
}

}  // namespace

BOOL AfxModuleEntry(AFX_MODULE_STATE& module_state, HINSTANCE module, DWORD reason) {
  switch (reason) {
    case DLL_PROCESS_ATTACH: return attach(module_state, module);
    case DLL_PROCESS_DETACH: return detach(module_state);
    default: return TRUE;
  }
}
