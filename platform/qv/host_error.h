#pragma once

#include <cstddef>
#include <string>
#include "platform/release/host_text.h"

namespace qv {

// Throws the host's error as the plot manager does: a new ZR_Error thrown as a pointer, with a
// host message number (platform/corra/zr_host_messages.h); the catcher owns it.
[[noreturn]] void throw_host_error(int message_number, const host_char* function_text,
                                   const host_string& detail);

// "<file>(<line>): <what>", the detail of every error about a place in a file.
host_string file_line_detail(const host_string& file, std::size_t line, const host_string& what);

}  // namespace qv
