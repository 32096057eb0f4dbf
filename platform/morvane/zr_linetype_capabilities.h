// The hardware line types the plotter draws. A raster driver fills none of it; the object only has
// to exist.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Linetype_Capabilities : public ZR_Object {
 public:
  ZR_Linetype_Capabilities() = default;
  ZR_Linetype_Capabilities(const ZR_Linetype_Capabilities&) = default;
  ~ZR_Linetype_Capabilities() override;
  virtual ZR_Linetype_Capabilities* clone() const;
};
