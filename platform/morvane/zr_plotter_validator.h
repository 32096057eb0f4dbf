// Checks a configuration against the capabilities. A raster driver fills none of it; the object
// only has to exist.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Plotter_Validator : public ZR_Object {
 public:
  ZR_Plotter_Validator() = default;
  ZR_Plotter_Validator(const ZR_Plotter_Validator&) = default;
  ~ZR_Plotter_Validator() override;
  virtual ZR_Plotter_Validator* clone() const;
};
