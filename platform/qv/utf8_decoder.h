#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Strict UTF-8 to UTF-16: refuses overlong forms, surrogate code points, code points beyond
// U+10FFFF and truncated or stray continuation bytes. Gives nothing for an invalid sequence.
std::optional<std::u16string> decode_utf8(std::string_view bytes);

}  // namespace qv
