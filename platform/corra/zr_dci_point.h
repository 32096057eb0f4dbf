// Points in the renderer's device coordinates: x to the right, y upward, inside the window.
#pragma once

#include <cstdint>

struct ZR_DCI_Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
};

struct ZR_DCI_Float_Point {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
