/*
 * Keeps named integer options in insertion order with a linear lookup by the converted name;
 * setting a name already present overwrites it in place, so each name appears once.
 */
#include "platform/corra/zr_option_table.h"
#include "platform/release/host_text.h"

void ZR_Option_Table::set(const host_char* name, std::int32_t value) {
  const ZR_String key(name);
  for (auto& option : m_options) {
    if (option.first == key) {
      option.second = value;
      return;
    }
  }
  m_options.emplace_back(key, value);
}

std::optional<std::int32_t> ZR_Option_Table::find(const host_char* name) const {
  const ZR_String key(name);
  for (const auto& option : m_options) {
    if (option.first == key) return option.second;
  }
  return std::nullopt;
}
