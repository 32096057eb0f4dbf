// Hooks for tests of the host objects and of the code built on them.
#pragma once

#include "platform/corra/corra_api.h"

namespace corra::testing {

// Makes the n-th next ZR_Object allocation fail (1: the very next one); 0 cancels.
CORRA_API void fail_object_allocation(int nth);

// ZR_Objects constructed and not yet destroyed, wherever they live.
CORRA_API long live_objects();

}  // namespace corra::testing
