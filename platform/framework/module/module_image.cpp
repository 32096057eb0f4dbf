/*
 * Exports the module image: this module's resources, and an entry that passes each load event to
 * AfxModuleEntry with the module's own state.
 */
#include "platform/win/module_image.h"
#include "platform/framework/module_entry.h"

namespace {

BOOL module_entry(HINSTANCE module, DWORD reason, void* /*reserved*/) {
  return AfxModuleEntry(*AfxGetStaticModuleState(), module, reason);
}

}  // namespace

extern "C" const win::ModuleImage lindram_module_image{&module_entry, &lindram_module_resources};
