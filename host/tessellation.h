// Turns strokes and filled polygons, in the device's coordinates (pixels, y upward), into triangle
// strips of integer points clipped to the renderer's window, for the device's polytriangle action.
//
// Strokes become convex pieces (a quadrilateral per segment, a wedge or disc per join, a disc or
// square per cap), each clipped to the window and handed over as one strip; pieces overlap where
// a stroke's parts meet, which paints the same colour twice and leaves no seam. Fills are cut
// into trapezoids between the heights where edges start, end or cross, with the non-zero winding
// rule, so that a concave or self-crossing polygon is covered exactly once.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/drawing.h"

namespace lindram::host {

struct Device_Point {
  double x = 0;
  double y = 0;
};

struct Strip_Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Strip_Point&) const = default;
};

using Strip = std::vector<Strip_Point>;

// The window: points from (0, 0) to (width, height) inclusive.
struct Window {
  int32_t width = 0;
  int32_t height = 0;
};

// Strokes are never thinner than one pixel.
inline constexpr double min_stroke_width = 1.0;

void tessellate_stroke(std::span<const Device_Point> points, bool closed, double width, Cap cap,
                       Join join, const Window& window, std::vector<Strip>& strips);

void tessellate_fill(std::span<const Device_Point> points, const Window& window,
                     std::vector<Strip>& strips);

// The points of a polygon clipped to the window (Sutherland-Hodgman); a concave polygon may keep
// edges along the window's border, which enclose nothing.
std::vector<Device_Point> clip_to_window(std::span<const Device_Point> polygon,
                                         const Window& window);

}  // namespace lindram::host
