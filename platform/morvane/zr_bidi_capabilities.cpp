/*
 * Defines the destructor, and a clone that copies the object and answers null when the copy throws
 * a host exception.
 */
#include "platform/morvane/zr_bidi_capabilities.h"

#include "platform/morvane/zr_copy.h"

ZR_Bidi_Capabilities::~ZR_Bidi_Capabilities() = default;

ZR_Bidi_Capabilities* ZR_Bidi_Capabilities::clone() const { return morvane::clone_or_null(*this); }
