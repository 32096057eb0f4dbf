/*
 * Lets a capabilities object with no fields be cloned and destroyed.
 */
#include "platform/morvane/zr_init_term_capabilities.h"

#include "platform/morvane/zr_copy.h"

ZR_InitTerm_Capabilities::~ZR_InitTerm_Capabilities() = default;

ZR_InitTerm_Capabilities* ZR_InitTerm_Capabilities::clone() const {
  return morvane::clone_or_null(*this);
}
