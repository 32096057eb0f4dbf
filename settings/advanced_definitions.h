// The working copy of the advanced definitions file, as the custom properties dialog finds it
// when it opens and rewrites it on OK.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace lindram::settings {

// An invalid or unreadable working file is kept beside it under this name (replacing an older
// one) before the default text takes its place, so that nobody's settings are lost unseen.
inline constexpr char16_t definition_backup_suffix[] = u".bad";

enum class Working_File_Outcome : std::uint8_t {
  read,                // a valid file; it is not rewritten
  created,             // none was there: the default text was written
  kept_aside,          // an invalid or unreadable one was kept aside, the defaults written
  defaults_in_memory,  // no usable folder, or the old file could not be kept aside: no file
                       // is written (nor by OK), the dialog works on the default text
};

// Sets up the working folder and path from `folder` (ending with a backslash; nullopt or empty:
// none), reads and checks the working file or writes the default text, and fills the 32 paper
// record buffers from the text. An invalid file that opened shows one message box owned by
// `owner`. Never reads or writes a file outside the folder.
Working_File_Outcome LoadAdvancedDefinitionsFrom(std::optional<std::u16string_view> folder,
                                                 HWND owner);

// The working folder of this host: the user's temporary folder (host 12), else the folder of
// the driver library; nullopt when the system gives none or one that does not fit.
std::optional<std::u16string> HostWorkingFolder();

// LoadAdvancedDefinitionsFrom the host's working folder, as the dialog does when it opens.
void LoadAdvancedDefinitions(HWND owner);

// The whole text made anew from the 32 paper record buffers, held as the definition text and
// put in place of the working file. false when it was not written (no working file, or the
// replacement failed); the file is then as it was.
bool RewriteWorkingFile();

}  // namespace lindram::settings
