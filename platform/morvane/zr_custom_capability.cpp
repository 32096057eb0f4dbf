/*
 * Defines the capability's clone, and builds its default data: a Boolean kind yields boolean data
 * from the default value, and every other kind yields long data.
 */
#include "platform/morvane/zr_custom_capability.h"

#include "platform/morvane/zr_copy.h"

ZR_Custom_Capability::~ZR_Custom_Capability() = default;

ZR_Custom_Capability* ZR_Custom_Capability::clone() const { return morvane::clone_or_null(*this); }

#include "platform/morvane/zr_std_boolean_custom_data.h"
#include "platform/morvane/zr_std_long_custom_data.h"

ZR_Custom_Data* ZR_Custom_Capability::create_default_data() const {
  if (m_kind == ZR_Custom_Kind::Boolean) return new ZR_Std_Boolean_Custom_Data(m_default);
  return new ZR_Std_Long_Custom_Data(m_default);
}
