// Reading a setting's value text from the advanced definitions file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lindram::settings {

// Optional leading whitespace, an optional sign, then digits up to the first other character;
// no digits read as 0 ("abc" is 0, " +7" is 7, "-70x" is -70). The settings' ranges are not
// checked, but a number that does not fit 32 signed bits is refused (nullopt), so that a damaged
// value is never read as some other one.
std::optional<std::int32_t> ReadDecimalValue(std::string_view text);

}  // namespace lindram::settings
