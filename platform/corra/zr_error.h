/*
 * A host error kind built exactly like ZR_Exception.
 */
#pragma once

#include "platform/corra/zr_exception.h"

class CORRA_API ZR_Error : public ZR_Exception {
 public:
  using ZR_Exception::ZR_Exception;
  ~ZR_Error() override;
  [[noreturn]] void raise() const override;
};
