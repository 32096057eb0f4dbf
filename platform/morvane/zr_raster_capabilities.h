// What the plotter's raster output offers. A raster driver fills none of it; the object only has to
// exist.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Raster_Capabilities : public ZR_Object {
 public:
  ZR_Raster_Capabilities() = default;
  ZR_Raster_Capabilities(const ZR_Raster_Capabilities&) = default;
  ~ZR_Raster_Capabilities() override;
  virtual ZR_Raster_Capabilities* clone() const;
};
