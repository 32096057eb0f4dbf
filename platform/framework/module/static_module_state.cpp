#include "platform/framework/module_state.h"

namespace {

// Constant-initialised, so it is ready before any of the module's static constructors (the
// application object's among them) registers in it.
constinit AFX_MODULE_STATE module_state;

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &module_state; }
