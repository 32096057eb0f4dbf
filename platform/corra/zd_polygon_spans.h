// Scan conversion of integer polygons into runs of pixels, the fill rule of the host's filling
// routines:
//
// - A pixel is the integer point (x, y) of the renderer's device coordinates (y grows upward).
//   It is inside when that point lies inside the polygon under the non-zero winding rule.
// - A point exactly on an edge belongs to the polygon on the edge's right-hand side in x
//   (left edges include their points, right edges exclude them) and, for horizontal edges, to
//   the polygon below it (a polygon covers the rows from its lowest y up to, not including, its
//   highest y). Two polygons sharing an edge therefore never both cover a point on it, and the
//   point always belongs to one of them: no gaps and no double writes.
// - A thin polygon, less than half a pixel thick across its longest edge (a sliver, or one
//   collapsed onto a line or a point), that covers no pixel centre at all still draws: the
//   pixels nearest to its longest edge, one a column when `wide` is set, one a row otherwise.
//   Only these thin polygons may write a pixel that a neighbour also writes. A thicker polygon
//   that happens to miss every centre draws nothing; its neighbours in a strip cover the centres
//   near it.
// - Everything is clipped to the window; rows are handed over from the highest y down, each
//   row's runs left to right.
//
// All arithmetic is exact on the int32 coordinates: crossings are computed as rationals.
#pragma once

#include <cstdint>
#include <span>

#include "platform/corra/corra_api.h"

namespace corra {

struct Span_Point {
  int32_t x;
  int32_t y;
};

// Inclusive bounds of the pixels that may be written.
struct Span_Window {
  int32_t x_min;
  int32_t y_min;
  int32_t x_max;
  int32_t y_max;
};

class CORRA_API Span_Sink {
 public:
  virtual ~Span_Sink() = default;
  // The pixels x_first to x_last of row y are inside.
  virtual void span(int32_t y, int32_t x_first, int32_t x_last) = 0;
};

// Fills one closed polygon (its last point joins its first). Fewer than two points draw
// nothing; two points are the thin case.
CORRA_API void fill_polygon_spans(std::span<const Span_Point> points, bool wide,
                                  const Span_Window& window, Span_Sink& sink);

}  // namespace corra
