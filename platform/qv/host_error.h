#pragma once

#include <cstddef>
#include <string>

namespace qv {

// Throws the host's error as the plot manager does: a new ZR_Error thrown as a pointer, with a
// host message number (platform/corra/zr_host_messages.h); the catcher owns it.
[[noreturn]] void throw_host_error(int message_number, const char16_t* function_text,
                                   const std::u16string& detail);

// "<file>(<line>): <what>", the detail of every error about a place in a file.
std::u16string file_line_detail(const std::u16string& file, std::size_t line,
                                const std::u16string& what);

}  // namespace qv
