// The fixed choices of the dialogs. The dialogs store a row index in the custom items; the
// device sends the row's value to the print engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::tables {

enum class Option_List : std::uint8_t {
  gamma,         // GammaMode; values are the gamma times 100
  mono_gamma,    // MonoGammaMode
  color_mode,    // ColorCorrectMode
  roll_tension,  // RollTensionMode
  platen_gap,    // PlatenGapMode
};

struct Option_List_Entry {
  host_string_view name;  // empty on the row that ends the list
  std::int32_t value;
};

// A row of a list, the ending row included; nullopt past it and for negative rows.
std::optional<Option_List_Entry> option_row(Option_List list, std::int32_t row);

// Rows before the end of the list.
std::size_t option_count(Option_List list);

// The value of a stored row index, or nullopt when the index names no entry of the list
// (the ending row included), so that a damaged item never reads past the table.
std::optional<std::int32_t> option_value(Option_List list, std::int32_t row);

}  // namespace lindram::tables
