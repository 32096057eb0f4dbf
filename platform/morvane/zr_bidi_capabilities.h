// What two-way communication with the plotter offers. A raster driver fills none of it; the object
// only has to exist.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Bidi_Capabilities : public ZR_Object {
 public:
  ZR_Bidi_Capabilities() = default;
  ZR_Bidi_Capabilities(const ZR_Bidi_Capabilities&) = default;
  ~ZR_Bidi_Capabilities() override;
  virtual ZR_Bidi_Capabilities* clone() const;
};
