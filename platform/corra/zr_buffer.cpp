/*
 * Host buffers come from malloc and go back to free; tests can make a chosen later allocation
 * return null.
 */
#include "platform/corra/zr_buffer.h"

#include <cstdlib>

#include "platform/win/failure_countdown.h"

namespace {

win::Failure_Countdown allocation_failure;

}  // namespace

void* ZR_Allocate_Buffer(std::size_t bytes) noexcept {
  if (allocation_failure.fails()) return nullptr;
  // Asking for one byte when zero is requested still gives the caller a buffer of its own.
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void ZR_Free_Buffer(void* buffer) noexcept { std::free(buffer); }

namespace corra::testing {

void fail_buffer_allocation(int nth) { allocation_failure.arm(nth); }

}  // namespace corra::testing
