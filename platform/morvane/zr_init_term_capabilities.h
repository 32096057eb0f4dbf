// The plotter's initialisation and termination strings. A raster driver fills none of it; the
// object only has to exist.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_InitTerm_Capabilities : public ZR_Object {
 public:
  ZR_InitTerm_Capabilities() = default;
  ZR_InitTerm_Capabilities(const ZR_InitTerm_Capabilities&) = default;
  ~ZR_InitTerm_Capabilities() override;
  virtual ZR_InitTerm_Capabilities* clone() const;
};
