// The maker's print engine library, loaded at plot time from the engine folder.
#pragma once

namespace lindram::device {

inline constexpr const char16_t* engine_library_name = u"T_KZPW31.DLL";

}  // namespace lindram::device
