// C runtime file streams opened by Windows path.
#pragma once

#include <cstdio>

#include "platform/win/types.h"

// mode: r, w or a, optionally followed by + b t (text and binary are the same here). Null with
// errno set when the path does not map, the mode is invalid or the file does not open.
std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode);
