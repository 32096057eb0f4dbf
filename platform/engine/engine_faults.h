// Failures the engine can be told to give, for testing what its caller does with them:
// TARVO_ENGINE_FAIL holds entries "<entry point>=<code>" or "<entry point>#<n>=<code>",
// separated by commas. Without #n every call of that entry point fails; with it only the n-th
// call of the job (InitJob counts the calls since the library was loaded).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The code the call should fail with, if any.
std::optional<int> injected_failure(std::string_view faults, std::string_view entry,
                                    int call_number);

}  // namespace engine
