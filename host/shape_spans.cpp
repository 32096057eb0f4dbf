#include "host/shape_spans.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace lindram::host {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// A row of at least this many intervals whose pixels lie within this many pixels an interval
// is counted pixel by pixel rather than sorted.
constexpr size_t dense_intervals = 32;
constexpr size_t dense_stretch = 16;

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

}  // namespace

// Hands on the pixels whose centres lie in [left, right) of a row, cut to the window; runs that
// meet go out as one.
class Shape_Spans::Run_Joiner {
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

void Shape_Spans::add_convex(std::span<const Device_Point> polygon) {
  double low = infinity;
  double high = -infinity;
  for (const Device_Point& p : polygon) {
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  const int64_t first = first_row_of(low, m_row_low);
  const int64_t last = last_row_of(high, m_row_high);
  if (first > last) return;
  // The edges that cross a row: in a row, the least and the greatest of their crossings bound
  // the piece.
  const size_t first_edge = m_edges.size();
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Device_Point a = polygon[i];
    const Device_Point b = polygon[i + 1 == polygon.size() ? 0 : i + 1];
    if (!(a.y != b.y)) continue;  // horizontal (or not a number): crosses no row
    // The rows y with low <= y < high, where the edge's ends lie on either side.
    const int64_t from = std::max(first_row_of(std::min(a.y, b.y), m_row_low), first);
    const int64_t to = std::min(last_row_of(std::max(a.y, b.y), m_row_high), last);
    if (from > to) continue;
    m_edges.push_back(
        {a.x, a.y, b.x - a.x, b.y - a.y, static_cast<int32_t>(from), static_cast<int32_t>(to)});
  }
  if (m_edges.size() == first_edge) return;
  m_pieces.push_back({static_cast<int32_t>(first), static_cast<int32_t>(last),
                      static_cast<uint32_t>(first_edge),
                      static_cast<uint32_t>(m_edges.size() - first_edge), 0, 0, 0});
}

void Shape_Spans::add_disc(Device_Point centre, double radius) {
  const int64_t first = first_row_of(centre.y - radius, m_row_low);
  const int64_t last = last_row_of(centre.y + radius, m_row_high);
  if (first > last) return;
  m_pieces.push_back(
      {static_cast<int32_t>(first), static_cast<int32_t>(last), 0, 0, centre.x, centre.y, radius});
}

void Shape_Spans::add_join(Device_Point at, Device_Point d0, Device_Point d1, double half,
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

void Shape_Spans::clear() {
  m_kind = Kind::none;
  m_pieces.clear();
  m_edges.clear();
  m_active.clear();
  m_fill_edges.clear();
  m_next = 0;
}

void Shape_Spans::start_stroke(std::span<const Device_Point> input, bool closed, double width,
                               Cap cap, Join join, const corra::Span_Window& window) {
  clear();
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
  m_convex = m_points.size() == 1 || (m_points.size() == 2 && !closed);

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
  } else {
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
  }
  if (m_pieces.empty()) return;
  std::sort(m_pieces.begin(), m_pieces.end(),
            [](const Piece& a, const Piece& b) { return a.top > b.top; });
  m_kind = Kind::stroke;
  m_row = m_row_high;
}

size_t Shape_Spans::stroke_row(int32_t row, Run_Joiner& runs) {
  // The pieces whose top row this is join; those that ended above it leave.
  while (m_next < m_pieces.size() && m_pieces[m_next].top >= row) {
    m_active.push_back(static_cast<uint32_t>(m_next++));
  }
  const auto y = static_cast<double>(row);
  double left = infinity;
  double right = -infinity;
  m_intervals.clear();
  size_t kept = 0;
  for (const uint32_t index : m_active) {
    const Piece& piece = m_pieces[index];
    if (piece.bottom > row) continue;
    m_active[kept++] = index;
    double piece_left = infinity;
    double piece_right = -infinity;
    if (piece.edges == 0) {
      const double d = y - piece.y;
      const double squared = piece.radius * piece.radius - d * d;
      if (squared <= 0) continue;
      const double s = std::sqrt(squared);
      piece_left = piece.x - s;
      piece_right = piece.x + s;
    } else {
      const auto edges = std::span(m_edges).subspan(piece.first_edge, piece.edges);
      for (const Piece_Edge& e : edges) {
        if (row < e.from || row > e.to) continue;
        const double x = e.x + (y - e.y) * e.dx / e.dy;
        piece_left = std::min(piece_left, x);
        piece_right = std::max(piece_right, x);
      }
    }
    if (!(piece_left < piece_right)) continue;
    if (m_convex) {
      left = std::min(left, piece_left);
      right = std::max(right, piece_right);
    } else {
      m_intervals.push_back({piece_left, piece_right});
    }
  }
  m_active.resize(kept);
  if (m_convex) {
    runs.add(row, left, right);
    return 1 + kept;
  }
  if (m_intervals.empty()) return 1 + kept;
  if (m_intervals.size() >= dense_intervals && covered_row(row, runs)) return 1 + kept;
  // The row's intervals merged, left to right.
  std::sort(m_intervals.begin(), m_intervals.end(),
            [](const Interval& a, const Interval& b) { return a.left < b.left; });
  left = m_intervals.front().left;
  right = m_intervals.front().right;
  for (const Interval& i : std::span(m_intervals).subspan(1)) {
    if (i.left <= right) {
      right = std::max(right, i.right);
      continue;
    }
    runs.add(row, left, right);
    left = i.left;
    right = i.right;
  }
  runs.add(row, left, right);
  return 1 + kept;
}

// The pixels a row's intervals cover are the union of the pixels each covers, and the runs that
// merging the intervals gives are the longest runs of those pixels. Where many intervals share a
// short stretch of the row (a polyline zigzagging across the page), counting the intervals that
// begin and end at each pixel finds those runs without sorting the intervals.
bool Shape_Spans::covered_row(int32_t row, Run_Joiner& runs) {
  int64_t low = INT64_MAX;
  int64_t high = INT64_MIN;
  size_t kept = 0;
  for (const Interval& i : m_intervals) {
    const double first = std::max(std::ceil(i.left), static_cast<double>(m_window.x_min));
    const double last = std::min(std::ceil(i.right) - 1, static_cast<double>(m_window.x_max));
    if (!(first <= last)) continue;
    m_intervals[kept++] = {first, last};
    low = std::min(low, static_cast<int64_t>(first));
    high = std::max(high, static_cast<int64_t>(last));
  }
  m_intervals.resize(kept);
  if (kept == 0) return true;
  // Otherwise sorting costs less; the intervals, now whole pixels, still merge as they did.
  if (high - low >= static_cast<int64_t>(kept * dense_stretch)) {
    for (Interval& i : m_intervals) i.right += 1;
    return false;
  }
  const auto stretch = static_cast<size_t>(high - low + 2);
  if (m_begun.size() < stretch) m_begun.resize(stretch);
  std::fill_n(m_begun.begin(), stretch, 0);
  for (const Interval& i : m_intervals) {
    ++m_begun[static_cast<size_t>(static_cast<int64_t>(i.left) - low)];
    --m_begun[static_cast<size_t>(static_cast<int64_t>(i.right) - low + 1)];
  }
  int32_t open = 0;
  int64_t from = 0;
  for (size_t at = 0; at < stretch; ++at) {
    const int32_t before = open;
    open += m_begun[at];
    const int64_t x = low + static_cast<int64_t>(at);
    if (before == 0 && open != 0) {
      from = x;
    } else if (before != 0 && open == 0) {
      runs.add(row, static_cast<double>(from), static_cast<double>(x));
    }
  }
  return true;
}

void Shape_Spans::start_fill(std::span<const Device_Point> points,
                             const corra::Span_Window& window) {
  clear();
  if (points.size() < 3 || window.x_min > window.x_max || window.y_min > window.y_max) return;
  m_fill_edges.reserve(points.size());
  double low = infinity;
  double high = -infinity;
  for (size_t i = 0; i < points.size(); ++i) {
    const Device_Point a = points[i];
    const Device_Point b = points[(i + 1) % points.size()];
    low = std::min(low, a.y);
    high = std::max(high, a.y);
    if (a.y < b.y) {
      m_fill_edges.push_back({a.x, a.y, b.x, b.y, 1});
    } else if (a.y > b.y) {
      m_fill_edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
  }
  // Rows from the top down: an edge takes part in the rows from its lower end up to, not
  // including, its upper end.
  std::sort(m_fill_edges.begin(), m_fill_edges.end(),
            [](const Fill_Edge& a, const Fill_Edge& b) { return a.high_y > b.high_y; });
  const int64_t bottom = first_row_of(low, window.y_min);
  const int64_t top = last_row_of(high, window.y_max);
  if (bottom > top) return;
  m_window = window;
  m_row_low = static_cast<int32_t>(bottom);
  m_row_high = static_cast<int32_t>(top);
  m_row = top;
  m_kind = Kind::fill;
}

size_t Shape_Spans::fill_row(int32_t row, Run_Joiner& runs) {
  const auto y = static_cast<double>(row);
  std::erase_if(m_active, [&](uint32_t e) { return m_fill_edges[e].low_y > y; });
  for (; m_next < m_fill_edges.size() && m_fill_edges[m_next].high_y > y; ++m_next) {
    if (m_fill_edges[m_next].low_y <= y) m_active.push_back(static_cast<uint32_t>(m_next));
  }
  m_crossings.clear();
  for (const uint32_t index : m_active) {
    const Fill_Edge& e = m_fill_edges[index];
    m_crossings.push_back(
        {e.low_x + (y - e.low_y) * (e.high_x - e.low_x) / (e.high_y - e.low_y), e.winding});
  }
  std::sort(m_crossings.begin(), m_crossings.end(),
            [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
  int winding = 0;
  double left = 0;
  for (const Crossing& c : m_crossings) {
    const int before = winding;
    winding += c.winding;
    if (before == 0 && winding != 0) {
      left = c.x;
    } else if (before != 0 && winding == 0) {
      runs.add(row, left, c.x);
    }
  }
  return 1 + m_active.size();
}

bool Shape_Spans::next(corra::Span_Sink& sink, size_t work) {
  if (m_kind == Kind::none) return false;
  Run_Joiner runs(m_window, sink);
  size_t done = 0;
  do {
    if (m_kind == Kind::stroke && m_active.empty()) {
      // No piece crosses the rows down to the next piece's top.
      if (m_next == m_pieces.size()) break;
      m_row = std::min<int64_t>(m_row, m_pieces[m_next].top);
    }
    const auto row = static_cast<int32_t>(m_row--);
    done += m_kind == Kind::stroke ? stroke_row(row, runs) : fill_row(row, runs);
  } while (m_row >= m_row_low && done < work);
  runs.flush();
  if (m_row >= m_row_low &&
      (m_kind == Kind::fill || !m_active.empty() || m_next < m_pieces.size())) {
    return true;
  }
  clear();
  return false;
}

void Shape_Spans::stroke(std::span<const Device_Point> points, bool closed, double width, Cap cap,
                         Join join, const corra::Span_Window& window, corra::Span_Sink& sink) {
  start_stroke(points, closed, width, cap, join, window);
  next(sink);
}

void Shape_Spans::fill(std::span<const Device_Point> points, const corra::Span_Window& window,
                       corra::Span_Sink& sink) {
  start_fill(points, window);
  next(sink);
}

}  // namespace lindram::host
