/*
 * Tracks which module's framework state is current on each thread. A thread-local pointer is set
 * and restored by AFX_MAINTAIN_STATE scopes, and the host program's state is used while it is
 * null. Every handle and application accessor reads whichever state is current.
 */
#include "platform/framework/module_state.h"

#include "platform/framework/c_win_app.h"

namespace {

// The host program's state: current wherever no module switched to its own.
AFX_MODULE_STATE& process_state() {
  static AFX_MODULE_STATE state;
  return state;
}

thread_local AFX_MODULE_STATE* current_state = nullptr;

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() {
  return current_state != nullptr ? current_state : &process_state();
}

// Saves the thread's previous pointer, which may be null, so nested scopes unwind to it, including
// back to the host fallback.
AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state) : previous_(current_state) {
  current_state = state;
}

AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE() { current_state = previous_; }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

void AfxSetResourceHandle(HINSTANCE resources) {
  AfxGetModuleState()->m_hCurrentResourceHandle = resources;
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

const host_char* AfxGetAppName() { return AfxGetModuleState()->m_lpszCurrentAppName; }
