// Calls counted over the whole process, for the test switches that fail the n-th call of a
// library that is unloaded and loaded again (the print engine, loaded anew for every page): its
// counts live here, in win32.dll, which stays loaded, and not in the library itself.
#pragma once

#include <string_view>

namespace win {

// Counts one more call of `entry` of `owner` and answers its number, from 1. The counts of an
// owner belong to its `setting`, the text that says which calls fail: a call with another setting
// than the owner's last one starts all of the owner's counts again. Calls on any thread count.
int count_call(std::string_view owner, std::string_view setting, std::string_view entry);

}  // namespace win
