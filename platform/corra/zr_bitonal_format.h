// How a one-bit image's bits read. Rows are packed eight pixels a byte, the leftmost pixel in the
// top bit; the renderer's options name the format the device's page keeps (set_bitonal_format).
#pragma once

#include <cstdint>

enum ZR_Bitonal_Format : int32_t {
  // A set bit marks a pixel that is not black: the page of a black background.
  ZR_BITONAL_SET_IS_COLOR = 1,
  // A set bit marks a black pixel: the page of any other background.
  ZR_BITONAL_SET_IS_BLACK = 3,
};
