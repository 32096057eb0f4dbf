// The user's temporary folder.
//
// GetTempPathW gives C:\Users\<user>\AppData\Local\Temp\ on the mapped drive C:, the user's own
// folder as on the system: it is created on first need with access for the user alone (0700),
// and refused unless it is a real folder (no link) owned by the user that no one else may
// write to. <user> is the login name of the process's user. It fails (0) when drive C: is not
// mapped or the folder cannot be made safe.
#pragma once

#include <optional>
#include <string>

#include "platform/win/types.h"

// The folder with its final backslash. When it does not fit, returns the length it needs
// (terminator included) and copies nothing; 0 on failure with the last error set.
DWORD GetTempPathW(DWORD size, WCHAR* buffer);

namespace win {

// Tests: a fixed answer in place of the user's folder (which is then not checked or made);
// an empty text makes GetTempPathW fail; nullopt restores the user's folder.
void set_temp_path_for_testing(std::optional<std::u16string> path);

}  // namespace win
