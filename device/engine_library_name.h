// The maker's print engine library, loaded at plot time from the engine folder.
#pragma once

#include "platform/release/host_text.h"

namespace lindram::device {

inline constexpr const host_char* engine_library_name = HT("T_KZPW31.DLL");

}  // namespace lindram::device
