// The configured two-way communication. A raster driver fills none of it; the object only has to
// exist.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Bidi_Configuration : public ZR_Object {
 public:
  ZR_Bidi_Configuration() = default;
  ZR_Bidi_Configuration(const ZR_Bidi_Configuration&) = default;
  ~ZR_Bidi_Configuration() override;
  virtual ZR_Bidi_Configuration* clone() const;
};
