#include "platform/corra/zr_buffer.h"

#include <atomic>
#include <cstdlib>

namespace {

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

void* ZR_Allocate_Buffer(std::size_t bytes) noexcept {
  if (this_allocation_fails()) return nullptr;
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void ZR_Free_Buffer(void* buffer) noexcept { std::free(buffer); }

namespace corra::testing {

void fail_buffer_allocation(int nth) { allocations_before_failure.store(nth > 0 ? nth : 0); }

}  // namespace corra::testing
