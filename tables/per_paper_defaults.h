// Default per-paper settings, one row per paper slot (see GetPaperSlot): colour mk papers at
// 0, colour pk at 10, the same at 720 dpi at 20, monochrome mk at 40, monochrome pk at 46, the
// monochrome rows at 720 dpi at 60. Only the mk rows hold settings; the others are zero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tables/per_paper_settings.h"

namespace lindram::tables {

inline constexpr std::int32_t per_paper_slot_count = 80;

// The row of a paper slot; nullptr for a slot outside the table.
const Per_Paper_Settings* per_paper_defaults(std::int32_t slot);

}  // namespace lindram::tables
