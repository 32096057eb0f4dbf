// Where the driver finds the colour picker library: "color.dll" in the host program's folder,
// by its full path. A bare name would resolve against the current folder, where anyone may
// plant a library, so without the host program's path there is no picker.
#pragma once

#include <optional>
#include <string>

#include "platform/release/host_text.h"
#include "platform/win/types.h"

namespace lindram::settings {

inline constexpr host_char color_picker_file_name[] = HT("color.dll");

// The host program's folder followed by the library's name; nullopt when the system gives no
// path with a folder.
std::optional<host_string> ColorPickerPath();

// Loads the library from ColorPickerPath; null when there is none or it does not load.
HMODULE LoadColorPickerLibrary();

}  // namespace lindram::settings
