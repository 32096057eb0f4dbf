// The two texts by which the host names a media size that the user set, the same in every
// language build.
#pragma once

#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::tables {

// Names the last row of every media sub-table and matches the last identifier of every list.
inline constexpr host_string_view user_defined_media_name = HT("UserDefined");

// The host names the sizes the user adds "User-" followed by more text; the device reads every
// such name as user_defined_media_name.
inline constexpr host_string_view user_media_prefix = HT("User-");

}  // namespace lindram::tables
