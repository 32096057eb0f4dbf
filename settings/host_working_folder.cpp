// Where this host keeps the working file, asked of the system each time the dialog opens.
#include <array>

#include "platform/framework/module_state.h"
#include "platform/release/host_release.h"
#include "platform/win/modules.h"
#include "platform/win/path_split.h"
#include "platform/win/temp_path.h"
#include "settings/advanced_definitions.h"

namespace lindram::settings {

// The release setting picks at compile time between the temp folder and the folder of this
// module's file. Either way the result ends in its separator, and nothing is given when the call
// fails or the path would not fit in 2048 characters.
std::optional<std::u16string> HostWorkingFolder() {
  if constexpr (release::working_file_in_temp_folder) {
    std::array<WCHAR, 2048> folder{};
    const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    // A length at or past the buffer size means the path did not fit.
    if (length == 0 || length >= folder.size()) return std::nullopt;
    return std::u16string(folder.data(), length);
  } else {
    std::array<WCHAR, 2048> module{};
    const DWORD length = GetModuleFileNameW(AfxGetInstanceHandle(), module.data(),
                                            static_cast<DWORD>(module.size()));
    // A length equal to the buffer size means the module path was cut short.
    if (length == 0 || length >= module.size()) return std::nullopt;
    std::array<WCHAR, 3> drive{};
    std::array<WCHAR, 2048> directory{};
    if (_wsplitpath_s(module.data(), drive.data(), drive.size(), directory.data(), directory.size(),
                      nullptr, 0, nullptr, 0) != 0) {
      return std::nullopt;
    }
    // The directory part keeps its trailing separator, e.g. "C:" and "\dir\" give "C:\dir\".
    return std::u16string(drive.data()) + directory.data();
  }
}

// A folder that could not be found reaches the loader as std::nullopt.
void LoadAdvancedDefinitions(HWND owner) {
  LoadAdvancedDefinitionsFrom(HostWorkingFolder(), owner);
}

}  // namespace lindram::settings
