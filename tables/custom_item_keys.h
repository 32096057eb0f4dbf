// The keys of the custom configuration items in which the driver keeps its settings in the
// host's plotter configuration. The keys are the same in every language.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::tables {

// Which host custom data class holds an item's value.
enum class Custom_Item_Kind : std::uint8_t {
  Long,     // ZR_Std_Long_Custom_Data, a signed 32-bit integer
  Boolean,  // ZR_Std_Boolean_Custom_Data
};

enum class Key_Resolution : std::uint8_t { dpi360, dpi720 };

// A key, or for a per-resolution setting its stem with the two keys actually stored. Every
// view points into a zero-terminated literal, so data() can be handed to the host as a text.
struct Custom_Item_Key {
  host_string_view key;
  Custom_Item_Kind kind;
  host_string_view key_360;  // empty unless per resolution
  host_string_view key_720;

  constexpr bool per_resolution() const { return !key_360.empty(); }
};

std::span<const Custom_Item_Key> custom_item_keys();

// The row of a stored key: a plain key, or a per-resolution key with its suffix. A bare stem
// is not a stored key and finds nothing.
const Custom_Item_Key* find_custom_item_key(host_string_view stored_key);

// The stored key of a per-resolution stem ("GammaMode" -> "GammaMode_720"); empty when the
// stem names no per-resolution setting.
host_string_view per_resolution_key(host_string_view stem, Key_Resolution resolution);

}  // namespace lindram::tables
