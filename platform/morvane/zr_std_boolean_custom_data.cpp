/*
 * Destructor and clone of the one-byte boolean custom data; clone defers to
 * morvane::clone_or_null.
 */
#include "platform/morvane/zr_std_boolean_custom_data.h"

#include "platform/morvane/zr_copy.h"

ZR_Std_Boolean_Custom_Data::~ZR_Std_Boolean_Custom_Data() = default;

ZR_Std_Boolean_Custom_Data* ZR_Std_Boolean_Custom_Data::clone() const {
  return morvane::clone_or_null(*this);
}
