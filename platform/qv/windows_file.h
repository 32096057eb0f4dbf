#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include "platform/release/host_text.h"

namespace qv {

// Reads at most max_bytes of the file at a Windows path; nothing when it does not open or a
// read fails. Reading stops at the cap, so a device or an endless file costs no more than that.
std::optional<std::string> read_windows_file(host_string_view windows_path, std::size_t max_bytes);

}  // namespace qv
