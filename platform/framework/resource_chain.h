// The framework's resource chain: the modules whose resources framework lookups search after
// the current resource module.
#pragma once

#include "platform/framework/module_state.h"
#include "platform/win/types.h"

void AfxAddToResourceChain(AFX_MODULE_STATE* module_state);
void AfxRemoveFromResourceChain(AFX_MODULE_STATE* module_state);
bool AfxInResourceChain(const AFX_MODULE_STATE* module_state);

// The module holding string table entry id: the current resource module first, then the chain
// in the order of registration; null when none has it.
HINSTANCE AfxFindStringResourceHandle(UINT id);
// The module holding dialog template id, searched in the same order.
HINSTANCE AfxFindDialogResourceHandle(UINT id);
