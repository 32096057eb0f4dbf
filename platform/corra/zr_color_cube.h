// A cube of colours with a number of levels per primary, laid into a palette from a first index
// by ZR_Palette::install.
#pragma once

#include <cstdint>

#include "platform/corra/corra_api.h"

struct ZR_Int_RGB {
  std::int32_t red = 0;
  std::int32_t green = 0;
  std::int32_t blue = 0;
};

class CORRA_API ZR_Color_Cube {
 public:
  // Levels per primary, the gamma of the level ramp (1.0: evenly spaced) and the first palette
  // index. Validates itself.
  ZR_Color_Cube(ZR_Int_RGB levels, float gamma, std::int32_t first_index);

  // Runs validate.
  void set_dimensions(std::int32_t red, std::int32_t green, std::int32_t blue);
  void set_first_index(std::int32_t index) { m_first_index = index; }

  // A cube is valid with 2 to 256 levels per primary, at most 256 colours in all and a gamma
  // above 0; an invalid cube installs nothing.
  bool validate();
  bool is_valid() const noexcept { return m_valid; }

  const ZR_Int_RGB& get_dimensions() const noexcept { return m_levels; }
  std::int32_t get_first_index() const noexcept { return m_first_index; }
  std::int32_t get_color_count() const noexcept;
  // Colour n of the cube (0 <= n < get_color_count()) as 0xAARRGGBB with alpha 255: blue varies
  // fastest, red slowest, each from 0 to 255.
  std::uint32_t get_color(std::int32_t n) const;

 private:
  std::int32_t level_value(std::int32_t level, std::int32_t levels) const;

  ZR_Int_RGB m_levels;
  float m_gamma;
  std::int32_t m_first_index;
  bool m_valid = false;
};
