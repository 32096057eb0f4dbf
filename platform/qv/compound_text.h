#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include "platform/release/host_text.h"

namespace qv {

// A compound text is "<family>|<model>", divided at its first '|'; the model part may hold
// further '|'. Nothing when there is no '|'.
std::optional<std::pair<host_string_view, host_string_view>> split_compound_text(
    host_string_view text);

}  // namespace qv
