// Where the driver finds the colour picker library: "color.dll" in the host program's folder,
// by its full path. A bare name would resolve against the current folder, where anyone may
// plant a library, so without the host program's path there is no picker.
#pragma once

#include <optional>
#include <string>

#include "platform/win/types.h"

namespace lindram::settings {

inline constexpr char16_t color_picker_file_name[] = u"color.dll";

// The host program's folder followed by the library's name; nullopt when the system gives no
// path with a folder.
std::optional<std::u16string> ColorPickerPath();

// Loads the library from ColorPickerPath; null when there is none or it does not load.
HMODULE LoadColorPickerLibrary();

}  // namespace lindram::settings
