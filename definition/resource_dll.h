// The language resource library that the application object loaded at start-up.
#pragma once

#include "platform/win/types.h"

// Never 0 after the library has started: the library refuses to load without it.
HINSTANCE get_resource_dll();
