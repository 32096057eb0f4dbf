#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace qv {

// A compound text is "<family>|<model>", divided at its first '|'; the model part may hold
// further '|'. Nothing when there is no '|'.
std::optional<std::pair<std::u16string_view, std::u16string_view>> split_compound_text(
    std::u16string_view text);

}  // namespace qv
