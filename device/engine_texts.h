// Texts handed to the print engine: 8-bit, in code page 1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/release/host_text.h"
#include "platform/win/system_info.h"

namespace lindram::device {

// Wide text in code page 1252, cut to at most `limit` bytes.
std::string engine_text(host_string_view text, std::size_t limit);

// The operating system text of the job information: "WinNT." followed, on the NT platform with
// major version 4, 5 or 6, by the major version, "." and the minor version. A failed version
// query keeps `previous`.
std::string engine_system_text(bool queried, const OSVERSIONINFOW& version,
                               const std::string& previous);

}  // namespace lindram::device
