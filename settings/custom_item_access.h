// Reading and writing the driver's custom items in the host's plotter configuration, as the
// custom properties dialog does.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/release/host_text.h"

class ZR_Plotter_Capabilities;
class ZR_Plotter_Configuration;

namespace lindram::settings {

using Item_Reference = ZR_Smart_Pointer<ZR_Custom_Config_Item>;

// The stored key of a per-resolution stem: "_360" only when the configured x resolution is
// exactly 360.0, "_720" for every other value.
host_string_view ResolutionKey(host_string_view stem, float resolution_x);

// The item of a key; empty when the configuration has none.
Item_Reference FindCustomItem(const ZR_Plotter_Configuration& configuration, host_string_view key);
bool HasCustomCapability(const ZR_Plotter_Capabilities& capabilities, host_string_view key);

// An item's value (a Boolean's byte); nullopt for an empty reference or an item without one.
std::optional<std::int32_t> ItemValue(const Item_Reference& item);

// Sets the item's value as the kind's data; an empty reference is skipped.
void WriteLongItem(const Item_Reference& item, std::int32_t value);
void WriteBooleanItem(const Item_Reference& item, bool value);

}  // namespace lindram::settings
