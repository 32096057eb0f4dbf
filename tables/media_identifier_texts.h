// The media identifiers are texts of the build's language: the host's media size names, which
// the device compares with them, are translated in most language builds. Each language defines
// them in its text tables (resources/<lang>/tables/); the rows they name are written once, in
// the media geometry tables.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::tables {

// One identifier per row of the wide class's sub-table of the media source, in row order,
// without the last row (that one is matched by "UserDefined" in every language). Empty for a
// media source outside 0 to 3.
std::span<const host_string_view> wide_media_identifier_texts(std::int32_t media_source);

}  // namespace lindram::tables
