// Windows drive letters mapped onto Linux folders, the way a compatibility layer does:
// Z: is / unless remapped, C: is a folder chosen by the host's settings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// Letters are case-insensitive; a letter outside A-Z is a programmer error.
void map_drive(char letter, const std::filesystem::path& linux_folder);
void unmap_drive(char letter);
std::optional<std::filesystem::path> drive_folder(char letter);

// The Linux path of a Windows path. Both \ and / separate; a path without a drive is relative
// to the current directory (a leading separator: the current directory's drive). "." and ".."
// are resolved within the drive and never climb above its root. Unmapped drive: nullopt.
// Names are found without regard to letter case, as the system finds them: a name that does not
// exist as written is the entry whose name differs only in case (the first in byte order when
// several do); from the first name that matches nothing on, the case given is kept.
std::optional<std::string> to_linux_path(std::u16string_view windows_path);

// Whether two names are one to the system, which finds files without regard to letter case:
// equal once every Latin, Greek and Cyrillic letter is in upper case. Names of files, folders
// and whole paths compare alike.
bool same_name_ignoring_case(std::u16string_view a, std::u16string_view b);

// The Windows form of a Linux path: under the folder of a mapped drive (the deepest one wins),
// that drive, else Z:; backslashes throughout.
std::u16string to_windows_path(const std::filesystem::path& linux_path);

}  // namespace win
