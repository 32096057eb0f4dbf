// The configured initialisation and termination strings. A raster driver fills none of it; the
// object only has to exist.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_InitTerm_Configuration : public ZR_Object {
 public:
  ZR_InitTerm_Configuration() = default;
  ZR_InitTerm_Configuration(const ZR_InitTerm_Configuration&) = default;
  ~ZR_InitTerm_Configuration() override;
  virtual ZR_InitTerm_Configuration* clone() const;
};
