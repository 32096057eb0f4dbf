// The print engine's suction for each position of the Paper Config dialog's vacuum slider.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace lindram::tables {

inline constexpr std::array<std::int32_t, 5> suction_by_vacuum_index = {100, 84, 66, 50, 34};

// Nullopt for an index outside the slider's positions.
inline std::optional<std::int32_t> suction_of_vacuum_index(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= suction_by_vacuum_index.size()) {
    return std::nullopt;
  }
  return suction_by_vacuum_index[static_cast<std::size_t>(index)];
}

}  // namespace lindram::tables
