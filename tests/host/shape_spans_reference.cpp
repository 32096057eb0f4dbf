#include "tests/host/shape_spans_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace lindram::host {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

Device_Point operator+(Device_Point a, Device_Point b) { return {a.x + b.x, a.y + b.y}; }
Device_Point operator-(Device_Point a, Device_Point b) { return {a.x - b.x, a.y - b.y}; }
Device_Point operator*(Device_Point a, double s) { return {a.x * s, a.y * s}; }
double cross(Device_Point a, Device_Point b) { return a.x * b.y - a.y * b.x; }
double dot(Device_Point a, Device_Point b) { return a.x * b.x + a.y * b.y; }
double length(Device_Point a) { return std::hypot(a.x, a.y); }

// The first row at or above y and the last row below y: a shape from `low` up to `high` covers
// the rows ceil(low) to ceil(high) - 1, cut to the window.
//
// Rows are counted in int64_t, and converting a double beyond its range, an infinity or a NaN is
// undefined (x86-64 gives INT64_MIN, which would overflow the `- 1` below). So each end is held
// within 4.0e12 first: an enormous width makes a stroke's reach, and so its ends, infinite. The
// bound lies far past any row of a window (an int32_t) and far inside int64_t: a held value still
// lies beyond the window on its own side, the cut to the window gives the rows the exact value
// would, and the arithmetic on rows (the `- 1`, counts of rows) cannot overflow. A NaN end covers
// no row. The drawing reader lets through only coordinates within 100 m, so in a plot the bound
// never applies.
constexpr double row_bound = 4.0e12;
int64_t first_row_of(double low, int32_t window_low) {
  const double held = std::isnan(low) ? row_bound : std::clamp(low, -row_bound, row_bound);
  return std::max<int64_t>(static_cast<int64_t>(std::ceil(held)), window_low);
}
int64_t last_row_of(double high, int32_t window_high) {
  const double held = std::isnan(high) ? -row_bound : std::clamp(high, -row_bound, row_bound);
  return std::min<int64_t>(static_cast<int64_t>(std::ceil(held)) - 1, window_high);
}

// Hands on the pixels whose centres lie in [left, right) of a row, cut to the window; runs that
// meet go out as one.
class Run_Joiner {
 public:
  Run_Joiner(const corra::Span_Window& window, corra::Span_Sink& sink)
      : m_window(window), m_sink(sink) {}
  void add(int32_t row, double left, double right) {
    const double first = std::max(std::ceil(left), static_cast<double>(m_window.x_min));
    const double last = std::min(std::ceil(right) - 1, static_cast<double>(m_window.x_max));
    if (!(first <= last)) return;
    const auto from = static_cast<int32_t>(first);
    const auto to = static_cast<int32_t>(last);
    if (m_open && m_row == row && int64_t{m_last} + 1 >= from) {
      m_last = std::max(m_last, to);
      return;
    }
    flush();
    m_open = true;
    m_row = row;
    m_first = from;
    m_last = to;
  }
  void flush() {
    if (m_open) m_sink.span(m_row, m_first, m_last);
    m_open = false;
  }

 private:
  const corra::Span_Window& m_window;
  corra::Span_Sink& m_sink;
  bool m_open = false;
  int32_t m_row = 0;
  int32_t m_first = 0;
  int32_t m_last = 0;
};

}  // namespace

void Reference_Shape_Spans::add_interval(int64_t row, double left, double right) {
  if (!(left < right) || row < m_row_low || row > m_row_high) return;
  const auto at = static_cast<size_t>(row - m_row_low);
  if (m_convex) {
    m_left[at] = std::min(m_left[at], left);
    m_right[at] = std::max(m_right[at], right);
  } else {
    m_intervals.push_back({static_cast<int32_t>(row), left, right});
  }
}

void Reference_Shape_Spans::add_convex(std::span<const Device_Point> polygon) {
  double low = infinity;
  double high = -infinity;
  for (const Device_Point& p : polygon) {
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  const int64_t first = first_row_of(low, m_row_low);
  const int64_t last = last_row_of(high, m_row_high);
  if (first > last) return;
  // Edge by edge over the rows each crosses, rather than every edge at every row: each row
  // still meets its edges in the polygon's order, so the crossings and their minimum and maximum
  // come out as a row-by-row walk finds them.
  const auto rows = static_cast<size_t>(last - first + 1);
  m_piece_left.assign(rows, infinity);
  m_piece_right.assign(rows, -infinity);
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Device_Point a = polygon[i];
    const Device_Point b = polygon[i + 1 == polygon.size() ? 0 : i + 1];
    if (!(a.y != b.y)) continue;  // horizontal (or not a number): crosses no row
    // The rows y with low <= y < high, where the edge's ends lie on either side.
    const int64_t from = std::max(first_row_of(std::min(a.y, b.y), m_row_low), first);
    const int64_t to = std::min(last_row_of(std::max(a.y, b.y), m_row_high), last);
    for (int64_t row = from; row <= to; ++row) {
      const auto y = static_cast<double>(row);
      const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      const auto at = static_cast<size_t>(row - first);
      m_piece_left[at] = std::min(m_piece_left[at], x);
      m_piece_right[at] = std::max(m_piece_right[at], x);
    }
  }
  for (size_t at = 0; at < rows; ++at) {
    add_interval(first + static_cast<int64_t>(at), m_piece_left[at], m_piece_right[at]);
  }
}

void Reference_Shape_Spans::add_disc(Device_Point centre, double radius) {
  const int64_t last = last_row_of(centre.y + radius, m_row_high);
  for (int64_t row = first_row_of(centre.y - radius, m_row_low); row <= last; ++row) {
    const double d = static_cast<double>(row) - centre.y;
    const double squared = radius * radius - d * d;
    if (squared <= 0) continue;
    const double s = std::sqrt(squared);
    add_interval(row, centre.x - s, centre.x + s);
  }
}

void Reference_Shape_Spans::add_join(Device_Point at, Device_Point d0, Device_Point d1, double half,
                                     Join join) {
  const double turn = cross(d0, d1);
  const double along = dot(d0, d1);
  if (std::abs(turn) < 1e-12 && along > 0) return;  // straight on
  if (join == Join::round) {
    add_disc(at, half);
    return;
  }
  // The outer side of the corner is right of a left turn and left of a right turn.
  const double side = turn > 0 ? -1 : 1;
  const Device_Point o0 = Device_Point{-d0.y, d0.x} * (half * side);
  const Device_Point o1 = Device_Point{-d1.y, d1.x} * (half * side);
  const double cos_half = std::sqrt(std::max(0.0, (1 + along) / 2));
  if (join == Join::miter && cos_half > 1 / miter_limit) {
    const Device_Point middle = o0 + o1;
    const Device_Point tip = at + middle * (half / cos_half / length(middle));
    const Device_Point kite[] = {at, at + o0, tip, at + o1};
    add_convex(kite);
    return;
  }
  if (along <= -1 + 1e-12) return;  // a full reversal: the segments' ends already meet
  const Device_Point bevel[] = {at, at + o0, at + o1};
  add_convex(bevel);
}

void Reference_Shape_Spans::emit(corra::Span_Sink& sink) {
  Run_Joiner runs(m_window, sink);
  if (m_convex) {
    for (int64_t row = m_row_high; row >= m_row_low; --row) {
      const auto at = static_cast<size_t>(row - m_row_low);
      runs.add(static_cast<int32_t>(row), m_left[at], m_right[at]);
    }
    runs.flush();
    return;
  }
  // The pieces' intervals by row, then each row's merged left to right.
  const auto rows = static_cast<size_t>(int64_t{m_row_high} - m_row_low + 1);
  m_row_start.assign(rows + 1, 0);
  for (const Piece_Interval& i : m_intervals)
    ++m_row_start[static_cast<size_t>(i.row - m_row_low) + 1];
  for (size_t r = 0; r < rows; ++r) m_row_start[r + 1] += m_row_start[r];
  m_sorted.resize(m_intervals.size());
  {
    std::vector<uint32_t> next(m_row_start.begin(), m_row_start.end() - 1);
    for (const Piece_Interval& i : m_intervals) {
      m_sorted[next[static_cast<size_t>(i.row - m_row_low)]++] = i;
    }
  }
  for (size_t r = rows; r-- > 0;) {
    const auto begin = m_sorted.begin() + m_row_start[r];
    const auto end = m_sorted.begin() + m_row_start[r + 1];
    if (begin == end) continue;
    std::sort(begin, end,
              [](const Piece_Interval& a, const Piece_Interval& b) { return a.left < b.left; });
    double left = begin->left;
    double right = begin->right;
    for (auto i = begin + 1; i != end; ++i) {
      if (i->left <= right) {
        right = std::max(right, i->right);
        continue;
      }
      runs.add(begin->row, left, right);
      left = i->left;
      right = i->right;
    }
    runs.add(begin->row, left, right);
  }
  runs.flush();
}

void Reference_Shape_Spans::stroke(std::span<const Device_Point> input, bool closed, double width,
                                   Cap cap, Join join, const corra::Span_Window& window,
                                   corra::Span_Sink& sink) {
  const double half = std::max(width, min_stroke_width) / 2;
  m_points.clear();
  for (const Device_Point& p : input) {
    if (m_points.empty() || length(p - m_points.back()) > 1e-9) m_points.push_back(p);
  }
  if (closed && m_points.size() > 1 && length(m_points.back() - m_points.front()) <= 1e-9) {
    m_points.pop_back();
  }
  if (m_points.empty() || window.x_min > window.x_max || window.y_min > window.y_max) return;
  // Rows the stroke may reach: its points widened by the farthest a piece goes from them.
  const double reach = half * (join == Join::miter ? miter_limit : std::numbers::sqrt2) + 1;
  double low = infinity;
  double high = -infinity;
  for (const Device_Point& p : m_points) {
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  m_window = window;
  // Compared before they narrow: an end past the window's other side does not fit in an int32_t.
  const int64_t row_low = first_row_of(low - reach, window.y_min);
  const int64_t row_high = last_row_of(high + reach, window.y_max);
  if (row_low > row_high) return;
  m_row_low = static_cast<int32_t>(row_low);
  m_row_high = static_cast<int32_t>(row_high);
  const auto rows = static_cast<size_t>(int64_t{m_row_high} - m_row_low + 1);
  m_convex = m_points.size() == 1 || (m_points.size() == 2 && !closed);
  if (m_convex) {
    m_left.assign(rows, infinity);
    m_right.assign(rows, -infinity);
  } else {
    m_intervals.clear();
  }

  if (m_points.size() == 1) {
    // A stroke of no length: a dot of its width, as its caps make it.
    const Device_Point p = m_points[0];
    if (cap == Cap::round) {
      add_disc(p, half);
    } else if (cap == Cap::square) {
      const Device_Point square[] = {{p.x - half, p.y - half},
                                     {p.x + half, p.y - half},
                                     {p.x + half, p.y + half},
                                     {p.x - half, p.y + half}};
      add_convex(square);
    }
    emit(sink);
    return;
  }
  const size_t segments = closed ? m_points.size() : m_points.size() - 1;
  const auto direction = [&](size_t s) {
    const Device_Point d = m_points[(s + 1) % m_points.size()] - m_points[s];
    return d * (1 / length(d));
  };
  for (size_t s = 0; s < segments; ++s) {
    Device_Point a = m_points[s];
    Device_Point b = m_points[(s + 1) % m_points.size()];
    const Device_Point d = direction(s);
    if (!closed && cap == Cap::square) {
      if (s == 0) a = a - d * half;
      if (s + 1 == segments) b = b + d * half;
    }
    const Device_Point n = Device_Point{-d.y, d.x} * half;
    const Device_Point band[] = {a + n, a - n, b - n, b + n};
    add_convex(band);
    if (closed || s + 1 < segments) add_join(b, d, direction((s + 1) % segments), half, join);
  }
  if (!closed && cap == Cap::round) {
    add_disc(m_points.front(), half);
    add_disc(m_points.back(), half);
  }
  emit(sink);
}

void Reference_Shape_Spans::fill(std::span<const Device_Point> points,
                                 const corra::Span_Window& window, corra::Span_Sink& sink) {
  struct Edge {
    double low_x, low_y, high_x, high_y;
    int winding;
  };
  struct Crossing {
    double x;
    int winding;
  };
  if (points.size() < 3 || window.x_min > window.x_max || window.y_min > window.y_max) return;
  std::vector<Edge> edges;
  edges.reserve(points.size());
  double low = infinity;
  double high = -infinity;
  for (size_t i = 0; i < points.size(); ++i) {
    const Device_Point a = points[i];
    const Device_Point b = points[(i + 1) % points.size()];
    low = std::min(low, a.y);
    high = std::max(high, a.y);
    if (a.y < b.y) {
      edges.push_back({a.x, a.y, b.x, b.y, 1});
    } else if (a.y > b.y) {
      edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
  }
  // Rows from the top down: an edge takes part in the rows from its lower end up to, not
  // including, its upper end.
  std::sort(edges.begin(), edges.end(),
            [](const Edge& a, const Edge& b) { return a.high_y > b.high_y; });
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  Run_Joiner runs(window, sink);
  size_t next = 0;
  const int64_t bottom = first_row_of(low, window.y_min);
  for (int64_t row = last_row_of(high, window.y_max); row >= bottom; --row) {
    const auto y = static_cast<double>(row);
    std::erase_if(active, [y](const Edge* e) { return e->low_y > y; });
    for (; next < edges.size() && edges[next].high_y > y; ++next) {
      if (edges[next].low_y <= y) active.push_back(&edges[next]);
    }
    crossings.clear();
    for (const Edge* e : active) {
      crossings.push_back(
          {e->low_x + (y - e->low_y) * (e->high_x - e->low_x) / (e->high_y - e->low_y),
           e->winding});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int winding = 0;
    double left = 0;
    for (const Crossing& c : crossings) {
      const int before = winding;
      winding += c.winding;
      if (before == 0 && winding != 0) {
        left = c.x;
      } else if (before != 0 && winding == 0) {
        runs.add(static_cast<int32_t>(row), left, c.x);
      }
    }
  }
  runs.flush();
}

}  // namespace lindram::host
