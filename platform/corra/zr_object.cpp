#include "platform/corra/zr_object.h"

#include <atomic>
#include <cstdlib>

#include "platform/corra/testing.h"

namespace {

std::atomic<long> live_object_count{0};
// Allocations left before the one made to fail; 0 when none is.
std::atomic<int> allocations_before_failure{0};

bool this_allocation_fails() {
  int left = allocations_before_failure.load();
  while (left > 0) {
    if (allocations_before_failure.compare_exchange_weak(left, left - 1)) return left == 1;
  }
  return false;
}

}  // namespace

ZR_Object::ZR_Object() noexcept { live_object_count.fetch_add(1); }

ZR_Object::ZR_Object(const ZR_Object&) noexcept { live_object_count.fetch_add(1); }

ZR_Object::~ZR_Object() { live_object_count.fetch_sub(1); }

void* ZR_Object::operator new(std::size_t size) noexcept {
  if (this_allocation_fails()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void ZR_Object::operator delete(void* memory) noexcept { std::free(memory); }

namespace corra::testing {

void fail_object_allocation(int nth) { allocations_before_failure.store(nth > 0 ? nth : 0); }

long live_objects() { return live_object_count.load(); }

}  // namespace corra::testing
