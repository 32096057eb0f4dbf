/*
 * Lets a capabilities object with no fields be cloned and destroyed.
 */
#include "platform/morvane/zr_linetype_capabilities.h"

#include "platform/morvane/zr_copy.h"

ZR_Linetype_Capabilities::~ZR_Linetype_Capabilities() = default;

ZR_Linetype_Capabilities* ZR_Linetype_Capabilities::clone() const {
  return morvane::clone_or_null(*this);
}
