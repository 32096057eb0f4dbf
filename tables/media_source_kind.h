// The four ways the printer takes its paper; the host names them "P0" to "P3".
#pragma once

#include <cstdint>

namespace lindram::tables {

enum Media_Source_Kind : std::int32_t {
  media_source_roll = 0,
  media_source_save_roll = 1,  // roll paper without top and bottom margins
  media_source_borderless_roll = 2,
  media_source_manual_feed = 3,
};

inline constexpr int media_source_count = 4;

}  // namespace lindram::tables
