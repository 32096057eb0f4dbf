#pragma once

#include <cstdint>

namespace lindram::device {

// The device's page counter, which also stamps image band requests: it wraps at the top of its
// range rather than overflowing, and 0 is never a stamp.
inline void advance_page_number(std::int32_t& number) {
  const auto next = [](std::int32_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1U);
  };
  number = next(number);
  if (number == 0) number = next(number);
}

}  // namespace lindram::device
