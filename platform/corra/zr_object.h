// The host's base class. Objects the host may delete are allocated with this class's operator
// new and freed with its operator delete; each carries its reference count, which only the
// memory pool (SPMP) changes.
#pragma once

#include <atomic>
#include <cstddef>

#include "platform/corra/corra_api.h"

class ZR_Memory_Pool;

class CORRA_API ZR_Object {
 public:
  ZR_Object() noexcept;
  // A copy is a new object: it starts without references.
  ZR_Object(const ZR_Object&) noexcept;
  ZR_Object& operator=(const ZR_Object&) noexcept { return *this; }
  virtual ~ZR_Object();

  // A failed allocation yields null and the constructor does not run; callers test for it.
  static void* operator new(std::size_t size) noexcept;
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void* memory) noexcept;
  static void operator delete(void*, void*) noexcept {}

  int reference_count() const noexcept { return m_references.load(std::memory_order_acquire); }

 private:
  friend class ZR_Memory_Pool;
  mutable std::atomic<int> m_references{0};
};
