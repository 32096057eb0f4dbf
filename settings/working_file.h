// Where the advanced definitions working file lies: set up each time the custom properties
// dialog opens, used by its OK, Export and Import. One per process.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lindram::settings {

// The working file's full path holds at most this many characters with its terminator.
inline constexpr std::size_t working_file_path_size = 1024;

// The folder, ending with a backslash, and the folder followed by the file name.
const std::u16string& WorkingFolder();
const std::u16string& WorkingFilePath();

// Sets both from the folder. A folder that leaves no room for the file name within the path's
// size is refused: false, and both are then empty, so that no earlier folder is written to.
bool SetWorkingFolder(std::u16string_view folder);
// No working file: both empty, so that nothing is read or written.
void ClearWorkingFolder();

}  // namespace lindram::settings
