/*
 * Clones the family and compares it field by field.
 */
#include "platform/morvane/zr_family.h"

#include "platform/morvane/zr_copy.h"

ZR_Family::~ZR_Family() = default;

ZR_Family* ZR_Family::clone() const { return morvane::clone_or_null(*this); }

bool ZR_Family::operator==(const ZR_Family& other) const {
  return m_flag == other.m_flag && m_name == other.m_name && m_info == other.m_info;
}
