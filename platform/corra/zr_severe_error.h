/*
 * A ZR_Error whose raise always throws, with ZR_Error's constructors.
 */
#pragma once

#include "platform/corra/zr_error.h"

class CORRA_API ZR_Severe_Error : public ZR_Error {
 public:
  using ZR_Error::ZR_Error;
  ~ZR_Severe_Error() override;
  [[noreturn]] void raise() const override;
};
