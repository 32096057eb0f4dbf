// The host program's files, command line and terminal speak UTF-8; what it hands the driver is
// host text, in code page 1252 for host generation 8 (a character the code page lacks becoming
// '?') and UTF-16 after.
#pragma once

#include <string>
#include <string_view>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/text_encoding.h"

namespace lindram::host {

inline std::string utf8_of(host_string_view text) { return win::to_utf8(win::wide_text(text)); }
inline host_string host_text_of_utf8(std::string_view text) {
  return win::host_text(win::to_utf16(text));
}

}  // namespace lindram::host
