/*
 * Thin helpers over the host's plotter configuration and capabilities. Callers find an item with
 * FindCustomItem and then pass the reference to ItemValue or to a Write function, each of which
 * accepts an empty reference. An empty key or a missing collection yields nothing, and values move
 * through the item's custom data objects.
 */
#include "settings/custom_item_access.h"

#include <string>

#include "platform/morvane/zr_custom_capabilities.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_std_boolean_custom_data.h"
#include "platform/morvane/zr_std_long_custom_data.h"
#include "platform/release/host_text.h"
#include "tables/custom_item_keys.h"

namespace lindram::settings {

host_string_view ResolutionKey(host_string_view stem, float resolution_x) {
  return tables::per_resolution_key(stem, resolution_x == 360.0f ? tables::Key_Resolution::dpi360
                                                                 : tables::Key_Resolution::dpi720);
}

Item_Reference FindCustomItem(const ZR_Plotter_Configuration& configuration, host_string_view key) {
  const auto items = configuration.get_custom_configuration();
  // An empty key is refused before the lookup, so no item is ever searched for under an empty
  // name.
  if (!items || key.empty()) return nullptr;
  // host_string(key) makes a zero-terminated copy, because a string_view need not end in a zero.
  return items->find_item(host_string(key).c_str());
}

bool HasCustomCapability(const ZR_Plotter_Capabilities& capabilities, host_string_view key) {
  const auto custom = capabilities.get_custom_capabilities();
  return custom && !key.empty() && custom->find_capability(host_string(key).c_str());
}

std::optional<std::int32_t> ItemValue(const Item_Reference& item) {
  if (!item) return std::nullopt;
  const auto data = item->get_config_value();
  if (!data) return std::nullopt;
  return data->get_value();
}

// The item keeps its own copy of the data, so the data live only for the call.
void WriteLongItem(const Item_Reference& item, std::int32_t value) {
  if (!item) return;
  const ZR_Std_Long_Custom_Data data(value);
  item->set_config_value(&data);
}

void WriteBooleanItem(const Item_Reference& item, bool value) {
  if (!item) return;
  const ZR_Std_Boolean_Custom_Data data(value ? 1 : 0);
  item->set_config_value(&data);
}

}  // namespace lindram::settings
