/*
 * Destructor and clone of the empty raster capabilities; clone defers to morvane::clone_or_null.
 */
#include "platform/morvane/zr_raster_capabilities.h"

#include "platform/morvane/zr_copy.h"

ZR_Raster_Capabilities::~ZR_Raster_Capabilities() = default;

ZR_Raster_Capabilities* ZR_Raster_Capabilities::clone() const {
  return morvane::clone_or_null(*this);
}
