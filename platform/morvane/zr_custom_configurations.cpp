/*
 * Keeps custom config items in insertion order, each a private copy, and looks them up by key or
 * by index. Key comparison is plain ZR_String equality.
 */
#include "platform/morvane/zr_custom_configurations.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

ZR_Custom_Configurations::ZR_Custom_Configurations(const ZR_Custom_Configurations& other)
    : ZR_Object(other),
      m_items(morvane::copy_all(other.m_items,
                                HT("ZR_Custom_Configurations::ZR_Custom_Configurations"))) {}

ZR_Custom_Configurations::~ZR_Custom_Configurations() = default;

ZR_Custom_Configurations* ZR_Custom_Configurations::clone() const {
  return morvane::clone_or_null(*this);
}

// The copy is made before the scan, so a failed allocation throws and leaves the list unchanged. A
// matching key keeps its position: for [A, B], adding B' gives [A, B'], not [A, B, B'].
ZR_Smart_Pointer<ZR_Custom_Config_Item> ZR_Custom_Configurations::add_item(
    const ZR_Custom_Config_Item& item) {
  auto copy = morvane::copy_of(&item, HT("ZR_Custom_Configurations::add_item"));
  for (auto& held : m_items) {
    if (held->get_key() == copy->get_key()) {
      held = copy;
      return copy;
    }
  }
  m_items.push_back(copy);
  return copy;
}

ZR_Smart_Pointer<ZR_Custom_Config_Item> ZR_Custom_Configurations::find_or_add_item(
    const host_char* key) {
  // The new item has the key but no value; it goes at the end of the list.
  if (auto item = find_item(key)) return item;
  auto item = morvane::make_held<ZR_Custom_Config_Item>(
      HT("ZR_Custom_Configurations::find_or_add_item"), key);
  m_items.push_back(item);
  return item;
}

ZR_Smart_Pointer<ZR_Custom_Config_Item> ZR_Custom_Configurations::get_item(int index) const {
  // Negative or too-large indexes give an empty pointer instead of reading past the vector.
  if (index < 0 || index >= get_item_count()) return {};
  return m_items[static_cast<std::size_t>(index)];
}

// A linear scan that returns the first match, so with duplicate keys the later ones are never
// found.
ZR_Smart_Pointer<ZR_Custom_Config_Item> ZR_Custom_Configurations::find_item(
    const host_char* key) const {
  const ZR_String wanted(key);
  for (const auto& item : m_items) {
    if (item->get_key() == wanted) return item;
  }
  return {};
}
