// Opens the file that plot output goes to, by its Windows path.
#pragma once

#include <cstdio>

#include "platform/corra/zr_string.h"

namespace morvane {

// Creates or truncates the file for binary writing; null when it does not open.
std::FILE* open_output_file(const ZR_String& path);

}  // namespace morvane
