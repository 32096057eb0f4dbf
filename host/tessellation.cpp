/*
 * Turns strokes and filled polygons into strips of integer pixel points for the fill routine. A
 * stroke becomes convex pieces: a band per segment, a disc or square per cap, and a kite, triangle
 * or disc per join. Each piece is clipped to the window with clip_to_window, rounded to the
 * nearest pixel and written as one zig-zag strip. A fill is clipped and rounded, and its edges are
 * cut into slabs between distinct vertex rows and again where neighbouring edges cross. Each slab
 * gives a trapezoid for every stretch the non-zero winding rule puts inside. Calls only append to
 * `strips` and keep no state between them.
 */
#include "host/tessellation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lindram::host {
namespace {

// Halves round up: 2.5 gives 3, and -2.5 gives floor(-2.0), which is -2.
int32_t nearest(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

Device_Point operator+(Device_Point a, Device_Point b) { return {a.x + b.x, a.y + b.y}; }
Device_Point operator-(Device_Point a, Device_Point b) { return {a.x - b.x, a.y - b.y}; }
Device_Point operator*(Device_Point a, double s) { return {a.x * s, a.y * s}; }
double cross(Device_Point a, Device_Point b) { return a.x * b.y - a.y * b.x; }
double dot(Device_Point a, Device_Point b) { return a.x * b.x + a.y * b.y; }
double length(Device_Point a) { return std::hypot(a.x, a.y); }

// A convex polygon as one strip, zig-zagging from its first point: v0, v1, vn-1, v2, vn-2, ...
// A piece that rounds to fewer than three points stays a (degenerate) triangle, which the fill
// routine draws as a line or a pixel.
void add_convex(std::span<const Device_Point> polygon, const Window& window,
                std::vector<Strip>& strips) {
  const auto clipped = clip_to_window(polygon, window);
  Strip points;
  for (const Device_Point& p : clipped) {
    const Strip_Point q{nearest(p.x), nearest(p.y)};
    // Neighbouring points that round to the same pixel are kept once.
    if (points.empty() || points.back() != q) points.push_back(q);
  }
  while (points.size() > 1 && points.back() == points.front()) points.pop_back();
  if (points.empty()) return;
  if (points.size() < 3) {
    // One or two pixels become {p0, plast, p0}; a single pixel gives three equal points.
    strips.push_back({points.front(), points.back(), points.front()});
    return;
  }
  Strip strip;
  strip.reserve(points.size());
  size_t low = 0;
  size_t high = points.size() - 1;
  strip.push_back(points[low++]);
  bool from_low = true;
  // Five points give v0 v1 v4 v2 v3, that is, triangles (v0,v1,v4), (v1,v4,v2) and (v4,v2,v3),
  // which together cover the convex polygon.
  while (low <= high) {
    strip.push_back(from_low ? points[low++] : points[high--]);
    from_low = !from_low;
  }
  strips.push_back(std::move(strip));
}

// Segments so that a chord strays at most a quarter pixel from the circle.
int circle_segments(double radius) {
  // Small radii take the minimum of eight. At 0.25 the formula would give only two segments, and
  // below it acos would get an argument under zero.
  if (radius <= 0.25) return 8;
  // A chord of central angle θ strays r(1 − cos(θ/2)) from the circle, so this is the largest
  // angle straying 0.25. For r = 4, acos(0.9375) ≈ 0.355 gives a step of ≈ 0.711, 2π/0.711 ≈ 8.84,
  // and so 9 segments.
  const double step = 2 * std::acos(1 - 0.25 / radius);
  return std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi / step)), 8, 256);
}

void add_disc(Device_Point centre, double radius, const Window& window,
              std::vector<Strip>& strips) {
  const int n = circle_segments(radius);
  std::vector<Device_Point> polygon;
  polygon.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    // The vertices lie on the circle, so the polygon sits inside it by at most the quarter pixel.
    const double angle = 2 * std::numbers::pi * k / n;
    polygon.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  add_convex(polygon, window, strips);
}

void add_join(Device_Point at, Device_Point d0, Device_Point d1, double half, Join join,
              const Window& window, std::vector<Strip>& strips) {
  // `direction` makes d0 and d1 unit vectors, so `turn` is the sine and `along` the cosine of the
  // turning angle; `turn` is positive for a counter-clockwise turn.
  const double turn = cross(d0, d1);
  const double along = dot(d0, d1);
  if (std::abs(turn) < 1e-12 && along > 0) return;  // straight on
  if (join == Join::round) {
    add_disc(at, half, window, strips);
    return;
  }
  // The outer side of the corner is right of a left turn and left of a right turn.
  const double side = turn > 0 ? -1 : 1;
  // Offsets of length `half` perpendicular to each segment, on the outer side: the ends of the two
  // bands' outer edges at the corner.
  const Device_Point o0 = Device_Point{-d0.y, d0.x} * (half * side);
  const Device_Point o1 = Device_Point{-d1.y, d1.x} * (half * side);
  // This is cos(θ/2) for turning angle θ, and the miter tip lies half / cos(θ/2) from the corner.
  // For a right angle that is √0.5 ≈ 0.707, so the tip is 1.414·half away. A tip beyond
  // miter_limit half-widths falls back to the bevel.
  const double cos_half = std::sqrt(std::max(0.0, (1 + along) / 2));
  if (join == Join::miter && cos_half > 1 / miter_limit) {
    const Device_Point middle = o0 + o1;
    const Device_Point tip = at + middle * (half / cos_half / length(middle));
    const Device_Point kite[] = {at, at + o0, tip, at + o1};
    add_convex(kite, window, strips);
    return;
  }
  if (along <= -1 + 1e-12) return;  // a full reversal: the segments' ends already meet
  // The triangle fills the notch between the two bands' outer corners.
  const Device_Point bevel[] = {at, at + o0, at + o1};
  add_convex(bevel, window, strips);
}

}  // namespace

// Clips a polygon against the half-planes x ≥ 0, x ≤ width, y ≥ 0 and y ≤ height in turn. Each
// pass walks every edge, keeping inside ends and adding the point where an edge crosses the line.
// A polygon wholly outside comes back empty, since later passes have no edges to walk.
std::vector<Device_Point> clip_to_window(std::span<const Device_Point> polygon,
                                         const Window& window) {
  std::vector<Device_Point> current(polygon.begin(), polygon.end());
  std::vector<Device_Point> next;
  // Each edge of the window: inside when value(p) >= 0.
  const auto clip = [&](auto value) {
    next.clear();
    for (size_t i = 0; i < current.size(); ++i) {
      const Device_Point a = current[i];
      const Device_Point b = current[(i + 1) % current.size()];
      const double va = value(a);
      const double vb = value(b);
      if (va >= 0) next.push_back(a);
      if ((va >= 0) != (vb >= 0)) {
        // The fraction where the value reaches zero: va = 2 and vb = −1 give t = 2/3.
        const double t = va / (va - vb);
        next.push_back(a + (b - a) * t);
      }
    }
    current.swap(next);
  };
  const double w = window.width;
  const double h = window.height;
  clip([](Device_Point p) { return p.x; });
  clip([w](Device_Point p) { return w - p.x; });
  clip([](Device_Point p) { return p.y; });
  clip([h](Device_Point p) { return h - p.y; });
  return current;
}

void tessellate_stroke(std::span<const Device_Point> input, bool closed, double width, Cap cap,
                       Join join, const Window& window, std::vector<Strip>& strips) {
  // A half-width of at least 0.5, since min_stroke_width is 1.
  const double half = std::max(width, min_stroke_width) / 2;
  std::vector<Device_Point> points;
  for (const Device_Point& p : input) {
    // Dropping near-repeated points keeps `direction` from dividing by a length near zero.
    if (points.empty() || length(p - points.back()) > 1e-9) points.push_back(p);
  }
  // A closed stroke that repeats its first point would otherwise get a zero-length closing
  // segment.
  if (closed && points.size() > 1 && length(points.back() - points.front()) <= 1e-9) {
    points.pop_back();
  }
  if (points.empty()) return;
  if (points.size() == 1) {
    // A stroke of no length: a dot of its width, as its caps make it.
    if (cap == Cap::round) {
      add_disc(points[0], half, window, strips);
    } else if (cap == Cap::square) {
      const Device_Point p = points[0];
      const Device_Point square[] = {{p.x - half, p.y - half},
                                     {p.x + half, p.y - half},
                                     {p.x + half, p.y + half},
                                     {p.x - half, p.y + half}};
      add_convex(square, window, strips);
    }
    return;
  }
  // A closed stroke has one more segment, from the last point back to the first.
  const size_t segments = closed ? points.size() : points.size() - 1;
  const auto direction = [&](size_t s) {
    const Device_Point d = points[(s + 1) % points.size()] - points[s];
    return d * (1 / length(d));
  };
  for (size_t s = 0; s < segments; ++s) {
    Device_Point a = points[s];
    Device_Point b = points[(s + 1) % points.size()];
    const Device_Point d = direction(s);
    if (!closed && cap == Cap::square) {
      // Square caps lengthen only the first and last segments by half the width along their
      // direction.
      if (s == 0) a = a - d * half;
      if (s + 1 == segments) b = b + d * half;
    }
    // The left normal scaled to `half`; the quad is the segment's band, from a + n to b + n.
    const Device_Point n = Device_Point{-d.y, d.x} * half;
    const Device_Point quad[] = {a + n, a - n, b - n, b + n};
    add_convex(quad, window, strips);
    if (closed || s + 1 < segments) {
      // For a closed stroke, the last segment wraps to segment 0, so its join sits on the first
      // point.
      add_join(b, d, direction((s + 1) % segments), half, join, window, strips);
    }
  }
  // Butt caps add nothing; round caps add a disc of the stroke's half-width at each end.
  if (!closed && cap == Cap::round) {
    add_disc(points.front(), half, window, strips);
    add_disc(points.back(), half, window, strips);
  }
}

namespace {

// An edge of a fill between integer points, lo below hi.
struct Fill_Edge {
  // winding is +1 for an edge that runs upward in the polygon's order and −1 for one that runs
  // downward. x_at is only used on edges with lo_y < hi_y, because level edges are never made.
  double lo_x, lo_y, hi_x, hi_y;
  int winding;
  [[nodiscard]] double x_at(double y) const {
    return lo_x + (y - lo_y) * (hi_x - lo_x) / (hi_y - lo_y);
  }
};

struct Slab_Edge {
  const Fill_Edge* edge;
  double bottom;  // x at the slab's bottom and top
  double top;
};

// Trapezoids of the slab y0 to y1, in which no two edges cross.
void emit_slab(std::vector<Slab_Edge>& active, double y0, double y1, std::vector<Strip>& strips) {
  // Edges come sorted left to right, and their windings are summed as they pass. A stretch starts
  // where the sum leaves zero and ends where it comes back to zero. Windings +1, +1, −1, −1 give
  // sums 1, 2, 1, 0, so one trapezoid runs from the first edge to the fourth.
  int winding = 0;
  const Slab_Edge* left = nullptr;
  for (const Slab_Edge& e : active) {
    const int before = winding;
    winding += e.edge->winding;
    if (before == 0 && winding != 0) {
      left = &e;
    } else if (before != 0 && winding == 0) {
      // y0 and y1 are whole rows, because levels come from rounded points and cuts are rounded.
      const Strip_Point l0{nearest(left->bottom), static_cast<int32_t>(y0)};
      const Strip_Point r0{nearest(e.bottom), static_cast<int32_t>(y0)};
      const Strip_Point l1{nearest(left->top), static_cast<int32_t>(y1)};
      const Strip_Point r1{nearest(e.top), static_cast<int32_t>(y1)};
      // A trapezoid narrowed to a point at one end is a triangle, never a degenerate one.
      if (l0 == r0 && l1 == r1) continue;
      if (l0 == r0) {
        strips.push_back({l0, l1, r1});
      } else if (l1 == r1) {
        strips.push_back({l0, r0, l1});
      } else {
        // This order makes the triangles (l0,r0,l1) and (r0,l1,r1).
        strips.push_back({l0, r0, l1, r1});
      }
    }
  }
}

void fill_slab(const std::vector<const Fill_Edge*>& edges, double y0, double y1,
               std::vector<Strip>& strips) {
  std::vector<Slab_Edge> active;
  while (y0 < y1) {
    active.clear();
    // Each edge's x at both ends of the remaining slab; sorting by their sum orders the edges by
    // their x at the slab's middle.
    for (const Fill_Edge* e : edges) active.push_back({e, e->x_at(y0), e->x_at(y1)});
    std::sort(active.begin(), active.end(), [](const Slab_Edge& a, const Slab_Edge& b) {
      return a.bottom + a.top < b.bottom + b.top;
    });
    // The lowest crossing of neighbours, where the slab is cut.
    double cut = y1;
    for (size_t i = 0; i + 1 < active.size(); ++i) {
      const Slab_Edge& a = active[i];
      const Slab_Edge& b = active[i + 1];
      const double at_bottom = b.bottom - a.bottom;
      const double at_top = b.top - a.top;
      if ((at_bottom < 0) != (at_top < 0) && at_bottom != at_top) {
        // Neighbours whose order differs between bottom and top cross where their gap reaches
        // zero. Gaps of 2 and −2 give t = 0.5, so a slab from 10 to 14 is cut at 12.
        const double t = at_bottom / (at_bottom - at_top);
        cut = std::min(cut, std::round(y0 + t * (y1 - y0)));
      }
    }
    // A crossing within a pixel of the slab's ends cannot be cut on whole pixels: draw as is.
    if (cut <= y0 || cut >= y1) cut = y1;
    if (cut < y1) {
      // Only the tops move to the cut; the next pass recomputes both ends from the new y0.
      for (Slab_Edge& e : active) e.top = e.edge->x_at(cut);
    }
    emit_slab(active, y0, cut, strips);
    y0 = cut;
  }
}

}  // namespace

void tessellate_fill(std::span<const Device_Point> input, const Window& window,
                     std::vector<Strip>& strips) {
  const auto clipped = clip_to_window(input, window);
  // Clipping can leave fewer than three points, for example when the polygon lies outside the
  // window; such a fill covers nothing.
  if (clipped.size() < 3) return;
  std::vector<Fill_Edge> edges;
  std::vector<double> levels;
  for (size_t i = 0; i < clipped.size(); ++i) {
    const Device_Point a{static_cast<double>(nearest(clipped[i].x)),
                         static_cast<double>(nearest(clipped[i].y))};
    const Device_Point& next = clipped[(i + 1) % clipped.size()];
    const Device_Point b{static_cast<double>(nearest(next.x)),
                         static_cast<double>(nearest(next.y))};
    // Every rounded vertex row becomes a level, so no vertex lies strictly inside a slab and every
    // active edge spans the whole slab.
    levels.push_back(a.y);
    if (a.y < b.y) {
      edges.push_back({a.x, a.y, b.x, b.y, 1});
    } else if (a.y > b.y) {
      edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
  }
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  std::sort(edges.begin(), edges.end(),
            [](const Fill_Edge& a, const Fill_Edge& b) { return a.lo_y < b.lo_y; });
  std::vector<const Fill_Edge*> active;
  size_t next = 0;
  for (size_t k = 0; k + 1 < levels.size(); ++k) {
    const double y0 = levels[k];
    const double y1 = levels[k + 1];
    // Edges are sorted by lo_y and every lo_y is a level. So each edge joins when its bottom row
    // is reached and leaves once its top is at or below the slab.
    std::erase_if(active, [y0](const Fill_Edge* e) { return e->hi_y <= y0; });
    while (next < edges.size() && edges[next].lo_y <= y0) active.push_back(&edges[next++]);
    fill_slab(active, y0, y1, strips);
  }
}

}  // namespace lindram::host
