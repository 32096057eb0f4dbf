// The library entry of a framework module.
//
// A module links the OBJECT library lindram_framework_module, which defines the module's own
// state and its lindram_module_image with the entry below; the module defines its resources:
//
//   #include "platform/framework/module_entry.h"
//   extern "C" const win::ResourceTable lindram_module_resources{.strings = kStrings};
//
// On attach the entry sets the module's instance and resource handles, calls InitInstance of
// the module's one application object and, on TRUE, adds the module to the resource chain; on
// FALSE it calls ExitInstance, clears the module's state and refuses the load. On detach it
// calls ExitInstance and leaves the resource chain.
#pragma once

#include "platform/framework/module_state.h"
#include "platform/win/module_image.h"
#include "platform/win/types.h"

extern "C" const win::ResourceTable lindram_module_resources;

// Called by the per-module entry with the module's own state.
BOOL AfxModuleEntry(AFX_MODULE_STATE& module_state, HINSTANCE module, DWORD reason);
