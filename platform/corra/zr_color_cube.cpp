/*
 * Checks a colour cube's levels and gamma and turns a colour number into its 0xAARRGGBB colour.
 * The number is split into red, green and blue levels, and each level is mapped through a gamma
 * ramp onto 0 to 255. The constructor and set_dimensions both rerun validate, so m_valid follows
 * the latest levels.
 */
#include "platform/corra/zr_color_cube.h"

#include <cassert>
#include <cmath>

namespace {

constexpr std::int32_t kMaxLevels = 256;
constexpr std::int32_t kMaxColors = 256;

bool levels_ok(std::int32_t levels) { return levels >= 2 && levels <= kMaxLevels; }

}  // namespace

ZR_Color_Cube::ZR_Color_Cube(ZR_Int_RGB levels, float gamma, std::int32_t first_index)
    : m_levels(levels), m_gamma(gamma), m_first_index(first_index) {
  validate();
}

void ZR_Color_Cube::set_dimensions(std::int32_t red, std::int32_t green, std::int32_t blue) {
  m_levels = {red, green, blue};
  validate();
}

bool ZR_Color_Cube::validate() {
  // The product is taken in 64 bits. Levels 6, 7, 6 give 252 colours and are valid; levels 7, 7, 6
  // give 294 and are not.
  m_valid = levels_ok(m_levels.red) && levels_ok(m_levels.green) && levels_ok(m_levels.blue) &&
            m_gamma > 0.0f &&
            static_cast<std::int64_t>(m_levels.red) * m_levels.green * m_levels.blue <= kMaxColors;
  return m_valid;
}

std::int32_t ZR_Color_Cube::get_color_count() const noexcept {
  return m_valid ? m_levels.red * m_levels.green * m_levels.blue : 0;
}

std::int32_t ZR_Color_Cube::level_value(std::int32_t level, std::int32_t levels) const {
  // Level 0 maps to 0 and the top level to 255. With 3 levels and gamma 1, the middle level is
  // 127.5, which lround makes 128.
  const double ramp = static_cast<double>(level) / static_cast<double>(levels - 1);
  const double value = 255.0 * std::pow(ramp, 1.0 / static_cast<double>(m_gamma));
  return static_cast<std::int32_t>(std::lround(value));
}

std::uint32_t ZR_Color_Cube::get_color(std::int32_t n) const {
  assert(n >= 0 && n < get_color_count());
  const std::int32_t blue = n % m_levels.blue;
  const std::int32_t green = (n / m_levels.blue) % m_levels.green;
  const std::int32_t red = n / (m_levels.blue * m_levels.green);
  return 0xFF000000u | static_cast<std::uint32_t>(level_value(red, m_levels.red)) << 16 |
         static_cast<std::uint32_t>(level_value(green, m_levels.green)) << 8 |
         static_cast<std::uint32_t>(level_value(blue, m_levels.blue));
}
