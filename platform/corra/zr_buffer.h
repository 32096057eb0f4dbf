// Plain working memory from the host, for buffers a device needs while it draws. A failed
// allocation yields null, which the caller reports in its own terms.
#pragma once

#include <cstddef>

#include "platform/corra/corra_api.h"

// Null when the memory cannot be had; 0 bytes gives a buffer of its own all the same.
CORRA_API void* ZR_Allocate_Buffer(std::size_t bytes) noexcept;
CORRA_API void ZR_Free_Buffer(void* buffer) noexcept;

namespace corra::testing {

// Makes the n-th next ZR_Allocate_Buffer fail (1: the very next one); 0 cancels.
CORRA_API void fail_buffer_allocation(int nth);

}  // namespace corra::testing
