/*
 * Builds a fixed set of random straight lines and turns each one into runs of covered pixels, row
 * by row, clipped to the page. line_drawing makes the lines from one seeded generator, and
 * rasterise widens each line into a four-cornered band 10 pixels wide. For every pixel row whose
 * centre falls inside the band, rasterise passes the covered column range to the caller's sink, in
 * row order.
 */
#include "bench/page_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace bench {
namespace {

// 720 dpi over 25.4 mm an inch gives about 28.35 pixels a millimetre, so the lengths of 2 to 300
// mm become about 57 to 8504 pixels.
constexpr double pixels_per_mm = 720.0 / 25.4;
constexpr double line_width = 10.0;  // 0.35 mm
constexpr int line_count = 10000;

constexpr std::array<uint32_t, 7> line_colours{
    0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u, 0xFF00FFu, 0x00FFFFu, 0xFFFFFFu,
};

struct Point {
  double x, y;
};

}  // namespace

std::vector<Line> line_drawing() {
  // The fixed seed, and the fixed order in which x, y, length, angle and colour are drawn, give
  // the same lines on every call. Reordering those draws changes every line. The second end points
  // may fall off the page, and rasterise clips them.
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> any_x(0.0, page_width);
  std::uniform_real_distribution<double> any_y(0.0, page_height);
  std::uniform_real_distribution<double> any_length(2.0 * pixels_per_mm, 300.0 * pixels_per_mm);
  std::uniform_real_distribution<double> any_angle(0.0, 2.0 * std::numbers::pi);
  std::uniform_int_distribution<size_t> any_colour(0, line_colours.size() - 1);
  std::vector<Line> lines;
  lines.reserve(line_count);
  for (int i = 0; i < line_count; ++i) {
    Line line{};
    line.x0 = any_x(random);
    line.y0 = any_y(random);
    const double length = any_length(random);
    const double angle = any_angle(random);
    line.x1 = line.x0 + length * std::cos(angle);
    line.y1 = line.y0 + length * std::sin(angle);
    line.colour = line_colours[any_colour(random)];
    lines.push_back(line);
  }
  return lines;
}

void rasterise(const Line& line, const Span_Sink& span) {
  const double dx = line.x1 - line.x0;
  const double dy = line.y1 - line.y0;
  const double length = std::hypot(dx, dy);
  // A zero-length line has no direction for its normal, so it draws nothing.
  if (length == 0.0) {
    return;
  }
  // (nx, ny) is the line's normal scaled to half the width. For example, dx = 100 and dy = 0 give
  // (0, 5), so the corners lie 5 pixels to either side of the line.
  const double nx = -dy / length * line_width / 2.0;
  const double ny = dx / length * line_width / 2.0;
  const std::array<Point, 4> corner{{
      {line.x0 + nx, line.y0 + ny},
      {line.x1 + nx, line.y1 + ny},
      {line.x1 - nx, line.y1 - ny},
      {line.x0 - nx, line.y0 - ny},
  }};
  double top = corner[0].y;
  double bottom = corner[0].y;
  for (const Point& p : corner) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Pixel (x, y) is covered when its centre (x + 0.5, y + 0.5) lies inside the quadrilateral.
  const auto first_row = static_cast<int32_t>(std::max(0.0, std::ceil(top - 0.5)));
  const auto last_row = static_cast<int32_t>(std::min(page_height - 1.0, std::floor(bottom - 0.5)));
  for (int32_t y = first_row; y <= last_row; ++y) {
    const double yc = y + 0.5;
    // With left at page_width and right at -1, a row with no crossings gives from > to, so no span
    // is sent.
    double left = page_width;
    double right = -1.0;
    for (size_t i = 0; i < corner.size(); ++i) {
      const Point& a = corner[i];
      const Point& b = corner[(i + 1) % corner.size()];
      // This skips each edge that does not cross the row's centre height, including horizontal
      // edges, which keeps the division below from ever dividing by zero.
      if ((yc < a.y) == (yc < b.y)) {
        continue;
      }
      const double x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    // The same centre rule applies across the row: crossings at 3.4 and 13.4 give columns 3 to 12.
    const double from = std::max(0.0, std::ceil(left - 0.5));
    const double to = std::min(page_width - 1.0, std::floor(right - 0.5));
    if (from <= to) {
      span(y, static_cast<int32_t>(from), static_cast<int32_t>(to), line.colour);
    }
  }
}

}  // namespace bench
