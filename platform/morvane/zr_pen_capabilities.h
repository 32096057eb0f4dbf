// The plotter's physical pens. A raster driver fills none of it; the object only has to exist.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Pen_Capabilities : public ZR_Object {
 public:
  ZR_Pen_Capabilities() = default;
  ZR_Pen_Capabilities(const ZR_Pen_Capabilities&) = default;
  ~ZR_Pen_Capabilities() override;
  virtual ZR_Pen_Capabilities* clone() const;
};
