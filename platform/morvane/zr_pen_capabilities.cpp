/*
 * Defines the pen capabilities' destructor, and a clone that hands this object to
 * morvane::clone_or_null.
 */
#include "platform/morvane/zr_pen_capabilities.h"

#include "platform/morvane/zr_copy.h"

ZR_Pen_Capabilities::~ZR_Pen_Capabilities() = default;

ZR_Pen_Capabilities* ZR_Pen_Capabilities::clone() const { return morvane::clone_or_null(*this); }
