/*
 * Lets a configuration object with no fields be cloned and destroyed.
 */
#include "platform/morvane/zr_init_term_configuration.h"

#include "platform/morvane/zr_copy.h"

ZR_InitTerm_Configuration::~ZR_InitTerm_Configuration() = default;

ZR_InitTerm_Configuration* ZR_InitTerm_Configuration::clone() const {
  return morvane::clone_or_null(*this);
}
