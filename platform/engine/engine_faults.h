// Failures the engine can be told to give, for testing what its caller does with them:
// TARVO_ENGINE_FAIL holds entries "<entry point>=<code>" or "<entry point>#<n>=<code>",
// separated by commas. Without #n every call of that entry point fails; with it only the n-th
// call in the process, however often the library is loaded: counted from the first call that saw
// the setting as it is, so that a new setting starts the counts again (win::count_call).
//
// A setting with a malformed entry (an unknown entry point, a code or call number that is not a
// whole number, a call number below 1, an empty entry) injects nothing it names: every call
// fails with ENGINE_CAUSE_UNIDENTIFIED and the entry is reported once on standard error, so
// that a test that meant to inject a failure cannot pass for want of one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What is wrong with the setting, naming its first malformed entry; nullopt when it is sound
// (an empty setting included).
std::optional<std::string> fault_setting_error(std::string_view faults);

// The code the call should fail with, if any.
std::optional<int> injected_failure(std::string_view faults, std::string_view entry,
                                    int call_number);

}  // namespace engine
