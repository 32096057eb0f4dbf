// A host object made to be shared through reference counts (the device chain derives from it).
#pragma once

#include "platform/corra/zr_object.h"

class CORRA_API ZR_Counted : public ZR_Object {
 public:
  ZR_Counted() noexcept = default;
  ~ZR_Counted() override;
};
