// The eleven per-paper print settings, in the order of the tags of a paper record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lindram::tables {

enum class Paper_Setting : std::uint8_t {
  gamma,        // GammaMode row
  bothway,      // BothSideProcess
  inkdensity,   // InkDensity
  delaytime,    // PathDelayTime
  feedoffset,   // FeedOffset
  vacuum,       // VacuumIndex
  rolltension,  // RollTensionMode row
  paperthick,   // PaperThick
  gap,          // PlatenGapMode row
  mono,         // MonoGammaMode row
  pagedrying,   // PageDryingTime
  count
};

inline constexpr std::size_t paper_setting_count = static_cast<std::size_t>(Paper_Setting::count);

using Per_Paper_Settings = std::array<std::int32_t, paper_setting_count>;

constexpr std::int32_t& at(Per_Paper_Settings& row, Paper_Setting column) {
  return row[static_cast<std::size_t>(column)];
}
constexpr std::int32_t at(const Per_Paper_Settings& row, Paper_Setting column) {
  return row[static_cast<std::size_t>(column)];
}

}  // namespace lindram::tables
