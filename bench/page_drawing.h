#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

// The 32-bit raster of an A0 portrait roll page at 720 dpi: the printable 11,836 x 16,768 pixels
// at 360 dpi doubled, plus the raster's margins.
inline constexpr int32_t page_width = 23682;
inline constexpr int32_t page_height = 33537;
inline constexpr uint64_t page_pixels = uint64_t{page_width} * page_height;

struct Line {
  double x0, y0, x1, y1;
  uint32_t colour;
};

// 10,000 straight lines with seeded random end points, 2 to 300 mm long at 720 dpi, in 7 solid
// colours; the same lines on every call.
std::vector<Line> line_drawing();

// Calls `span` for every row run of pixels a 10-pixel wide line covers inside the page, in row
// order: (row, first column, last column, colour).
using Span_Sink = std::function<void(int32_t y, int32_t x0, int32_t x1, uint32_t colour)>;
void rasterise(const Line& line, const Span_Sink& span);

// A photograph-like colour: smooth gradients with noise in the low bits, so that nearly every
// 32 x 32 block holds hundreds of colours.
inline uint32_t photo_colour(int32_t x, int32_t y) {
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
  h ^= h >> 15;
  const uint32_t r = (static_cast<uint32_t>(x) >> 7) & 0xFFu;
  const uint32_t g = (static_cast<uint32_t>(y) >> 7) & 0xFFu;
  const uint32_t b = ((static_cast<uint32_t>(x + y) >> 8) & 0xF0u) | (h & 0x0Fu);
  return r | g << 8 | b << 16;
}

}  // namespace bench
