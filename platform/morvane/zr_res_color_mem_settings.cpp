/*
 * Destructor and clone of the settings; clone defers to morvane::clone_or_null.
 */
#include "platform/morvane/zr_res_color_mem_settings.h"

#include "platform/morvane/zr_copy.h"

ZR_ResColorMem_Settings::~ZR_ResColorMem_Settings() = default;

ZR_ResColorMem_Settings* ZR_ResColorMem_Settings::clone() const {
  return morvane::clone_or_null(*this);
}
