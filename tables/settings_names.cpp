/*
 * Returns this build's language text for a Settings_Name from row id minus one, or empty for the
 * end marker or any id past the table.
 */
#include "tables/settings_names.h"
#include "platform/release/host_text.h"

namespace lindram::tables {

host_string_view settings_name(Settings_Name id) {
  const auto index = static_cast<std::size_t>(id);
  if (index == 0 || index > settings_name_texts.size()) return {};
  return settings_name_texts[index - 1].text;
}

}  // namespace lindram::tables
