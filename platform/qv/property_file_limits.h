// Bounds on what one property file may hold. A property file is outside input: whatever it
// contains, reading it must end in bounded time and memory, so everything that grows with the
// input is capped here and a file beyond a cap is refused with the line where it was crossed.
// The defaults are far above anything a capability file needs (the driver's own file has a few
// thousand lines and is a few hundred kilobytes).
#pragma once

#include <cstddef>

namespace qv {

struct Property_File_Limits {
  std::size_t max_file_bytes = std::size_t{16} << 20;  // 16 MiB
  std::size_t max_line_bytes = std::size_t{64} << 10;  // 64 KiB, line end excluded
  std::size_t max_depth = 64;                          // parts of a node path or link target
  std::size_t max_nodes = 100'000;                     // nodes opened or created as ancestors
  std::size_t max_values = 1'000'000;                  // values of all properties together
};

inline constexpr Property_File_Limits default_limits{};

}  // namespace qv
