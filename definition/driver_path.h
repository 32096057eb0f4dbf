// The driver's own path taken apart as its start-up and its capability file need it, with the
// field sizes of the Windows path splitter the driver was written for.
#pragma once

#include <optional>
#include <string>
#include "platform/release/host_text.h"

namespace lindram::driver {

struct Driver_Path_Parts {
  host_string drive;  // "C:", or empty
  host_string dir;    // up to and including the last backslash
  host_string title;  // the file name without its extension
};

// Empty when a part does not fit its field (a folder of 256 characters or more, its
// backslashes counted, or a file title that long): such a path names no file the driver could
// compose from it.
std::optional<Driver_Path_Parts> split_driver_path(const host_char* path);

}  // namespace lindram::driver
