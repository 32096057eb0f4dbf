#pragma once

#include <cstddef>
#include <optional>

namespace qv {

// Bytes of a UTF-16 text of length characters with its terminator, as the int the host's
// interface speaks; nothing when it does not fit an int. Every such size is taken from here.
std::optional<int> utf16_bytes_with_terminator(std::size_t length);

}  // namespace qv
