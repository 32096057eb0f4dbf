/*
 * Counts live host objects and routes their allocation through malloc and free, with a test hook
 * that makes the armed allocation return null instead.
 */
#include "platform/corra/zr_object.h"

#include <atomic>
#include <cstdlib>

#include "platform/corra/testing.h"
#include "platform/win/failure_countdown.h"

namespace {

std::atomic<long> live_object_count{0};
win::Failure_Countdown allocation_failure;

}  // namespace

ZR_Object::ZR_Object() noexcept { live_object_count.fetch_add(1); }

ZR_Object::ZR_Object(const ZR_Object&) noexcept { live_object_count.fetch_add(1); }

ZR_Object::~ZR_Object() { live_object_count.fetch_sub(1); }

void* ZR_Object::operator new(std::size_t size) noexcept {
  if (allocation_failure.fails()) return nullptr;
  // A zero-size request asks for one byte, so the result of malloc for zero bytes never reaches
  // the caller.
  return std::malloc(size == 0 ? 1 : size);
}

void ZR_Object::operator delete(void* memory) noexcept { std::free(memory); }

namespace corra::testing {

void fail_object_allocation(int nth) { allocation_failure.arm(nth); }

long live_objects() { return live_object_count.load(); }

}  // namespace corra::testing
