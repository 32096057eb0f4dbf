// The four ways the printer takes its paper; the host names them "P0" to "P3".
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/release/host_text.h"

namespace lindram::tables {

enum Media_Source_Kind : std::int32_t {
  media_source_roll = 0,
  media_source_save_roll = 1,  // roll paper without top and bottom margins
  media_source_borderless_roll = 2,
  media_source_manual_feed = 3,
};

inline constexpr int media_source_count = 4;

// The host's names of the media sources, in Media_Source_Kind order.
inline constexpr host_string_view media_source_names[media_source_count] = {HT("P0"), HT("P1"),
                                                                            HT("P2"), HT("P3")};

}  // namespace lindram::tables
