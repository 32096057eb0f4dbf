// The configured physical pens. A raster driver fills none of it; the object only has to exist.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Pen_Configuration : public ZR_Object {
 public:
  ZR_Pen_Configuration() = default;
  ZR_Pen_Configuration(const ZR_Pen_Configuration&) = default;
  ~ZR_Pen_Configuration() override;
  virtual ZR_Pen_Configuration* clone() const;
};
