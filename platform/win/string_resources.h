// String table resources of a module.
#pragma once

#include "platform/win/types.h"

// Copies entry id of the module's string table, cut to size-1 characters and terminated;
// returns the number of characters copied. 0 (buffer emptied when size > 0) when the entry
// does not exist or the module has no resources.
int LoadStringW(HINSTANCE module, UINT id, WCHAR* buffer, int size);
