// The two texts by which the host names a media size that the user set, the same in every
// language build.
#pragma once

#include <string_view>

namespace lindram::tables {

// Names the last row of every media sub-table and matches the last identifier of every list.
inline constexpr std::u16string_view user_defined_media_name = u"UserDefined";

// The host names the sizes the user adds "User-" followed by more text; the device reads every
// such name as user_defined_media_name.
inline constexpr std::u16string_view user_media_prefix = u"User-";

}  // namespace lindram::tables
