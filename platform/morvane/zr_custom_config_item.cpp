/*
 * Holds a keyed custom item whose value the item owns as its own copy. The copy constructor and
 * set_config_value both pass through morvane::copy_of, so no two items share one ZR_Custom_Data.
 */
#include "platform/morvane/zr_custom_config_item.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

ZR_Custom_Config_Item::ZR_Custom_Config_Item(const ZR_Custom_Config_Item& other)
    : ZR_Object(other),
      m_key(other.m_key),
      m_value(morvane::copy_of(other.m_value.get(),
                               HT("ZR_Custom_Config_Item::ZR_Custom_Config_Item"))) {}

ZR_Custom_Config_Item::~ZR_Custom_Config_Item() = default;

// Allocates a copy made by the copy constructor above, so the clone gets its own value as well.
ZR_Custom_Config_Item* ZR_Custom_Config_Item::clone() const {
  return morvane::clone_or_null(*this);
}

void ZR_Custom_Config_Item::set_config_value(const ZR_Custom_Data* value) {
  m_value = morvane::copy_of(value, HT("ZR_Custom_Config_Item::set_config_value"));
}
