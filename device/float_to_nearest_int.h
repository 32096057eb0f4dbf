// Rounding of the device's float coordinates to whole dots.
#pragma once

#include <cmath>
#include <cstdint>

namespace lindram::device {

// Magnitudes at or beyond this saturate, so that sizes computed from two results still fit.
inline constexpr std::int32_t nearest_int_limit = 1 << 30;

// The nearest integer, halves going up: floor(x + 0.5) computed exactly on the single-precision
// value (2.5 gives 3, -2.5 gives -2, 0.49999997 gives 0). Exact below 2^30; larger magnitudes
// give +-2^30 and NaN gives 0.
inline std::int32_t float_to_nearest_int(float x) {
  const double rounded = std::floor(static_cast<double>(x) + 0.5);
  if (std::isnan(rounded)) return 0;
  if (rounded >= nearest_int_limit) return nearest_int_limit;
  if (rounded <= -nearest_int_limit) return -nearest_int_limit;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace lindram::device
