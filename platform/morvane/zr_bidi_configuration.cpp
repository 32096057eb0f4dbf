/*
 * Defines the destructor, and a clone that copies the object and answers null when the copy throws
 * a host exception.
 */
#include "platform/morvane/zr_bidi_configuration.h"

#include "platform/morvane/zr_copy.h"

ZR_Bidi_Configuration::~ZR_Bidi_Configuration() = default;

ZR_Bidi_Configuration* ZR_Bidi_Configuration::clone() const {
  return morvane::clone_or_null(*this);
}
