// Hooks for tests of code built on the plot configuration library.
#pragma once

#include "platform/morvane/morvane_api.h"

namespace morvane::testing {

// Makes the n-th next creator call of any standard class factory answer null (1: the very
// next call); 0 cancels. Creators that a driver overrides and does not pass on are not counted.
MORVANE_API void fail_factory_creation(int nth);

}  // namespace morvane::testing
