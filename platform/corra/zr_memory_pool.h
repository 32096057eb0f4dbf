// The host's memory pool: the one place where reference counts change.
#pragma once

#include "platform/corra/corra_api.h"

class ZR_Object;

class CORRA_API ZR_Memory_Pool {
 public:
  void add_reference(const ZR_Object* object) noexcept;
  // Answers the references that remain: non-zero while the object is still held. At 0 the
  // caller deletes the object through its virtual destructor.
  int release_reference(const ZR_Object* object) noexcept;
};

// The process's pool; never null.
CORRA_API ZR_Memory_Pool* SPMP();
