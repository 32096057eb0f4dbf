#include "platform/corra/zd_polygon_spans.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <memory_resource>
#include <vector>

namespace corra {
namespace {

__extension__ typedef __int128 wide_int;

// ceil(num / den) for den > 0.
int64_t ceil_div(wide_int num, wide_int den) {
  const wide_int q = num / den;
  return static_cast<int64_t>((num % den > 0) ? q + 1 : q);
}

// floor(num / den) for den > 0.
int64_t floor_div(wide_int num, wide_int den) {
  const wide_int q = num / den;
  return static_cast<int64_t>((num % den < 0) ? q - 1 : q);
}

// An edge oriented upward: it covers the rows lo.y <= y < hi.y.
struct Edge {
  Span_Point lo;
  Span_Point hi;
  int winding;

  // The first pixel column at or right of the edge in row y.
  [[nodiscard]] int64_t first_column(int32_t y) const {
    const int64_t rise = int64_t{y} - lo.y;
    const int64_t run = int64_t{hi.x} - lo.x;
    const int64_t height = int64_t{hi.y} - lo.y;
    // Coordinates of the window's size keep the product within 64 bits; the full int32 range
    // needs 128.
    constexpr int64_t small = int64_t{1} << 30;
    if (rise < small && run < small && run > -small) {
      const int64_t num = rise * run;
      const int64_t q = num / height;
      return int64_t{lo.x} + ((num % height > 0) ? q + 1 : q);
    }
    return int64_t{lo.x} + ceil_div(wide_int{rise} * run, height);
  }
};

struct Crossing {
  int64_t column;
  int winding;
};

// The nearest integer to a + t * num / den, halves upward.
int64_t nearest_on(int32_t a, wide_int num, wide_int den) {
  return int64_t{a} + floor_div(2 * num + den, 2 * den);
}

void clip_and_emit(int32_t y, int64_t first, int64_t last, const Span_Window& window,
                   Span_Sink& sink) {
  first = std::max<int64_t>(first, window.x_min);
  last = std::min<int64_t>(last, window.x_max);
  if (first <= last) {
    sink.span(y, static_cast<int32_t>(first), static_cast<int32_t>(last));
  }
}

// The thin case: the pixels nearest to the segment a-b, one a column or one a row.
void draw_nearest_pixels(Span_Point a, Span_Point b, bool wide, const Span_Window& window,
                         Span_Sink& sink) {
  const int64_t dx = int64_t{b.x} - a.x;
  const int64_t dy = int64_t{b.y} - a.y;
  const bool by_column = dy == 0 || (dx != 0 && wide);
  if (by_column) {
    if (dx < 0) std::swap(a, b);
    const int64_t from = std::max<int64_t>(a.x, window.x_min);
    const int64_t to = std::min<int64_t>(b.x, window.x_max);
    // Neighbouring columns on the same row go out as one run.
    int64_t run_first = 0;
    int64_t run_row = 0;
    bool open = false;
    for (int64_t x = from; x <= to; ++x) {
      const int64_t row =
          dx == 0 ? a.y : nearest_on(a.y, wide_int{x - a.x} * (int64_t{b.y} - a.y), b.x - a.x);
      const bool visible = row >= window.y_min && row <= window.y_max;
      if (open && (!visible || row != run_row)) {
        sink.span(static_cast<int32_t>(run_row), static_cast<int32_t>(run_first),
                  static_cast<int32_t>(x - 1));
        open = false;
      }
      if (visible && !open) {
        open = true;
        run_first = x;
        run_row = row;
      }
    }
    if (open) {
      sink.span(static_cast<int32_t>(run_row), static_cast<int32_t>(run_first),
                static_cast<int32_t>(to));
    }
    return;
  }
  if (dy < 0) std::swap(a, b);
  const int64_t from = std::min<int64_t>(b.y, window.y_max);
  const int64_t to = std::max<int64_t>(a.y, window.y_min);
  for (int64_t y = from; y >= to; --y) {
    const int64_t column =
        nearest_on(a.x, wide_int{y - a.y} * (int64_t{b.x} - a.x), int64_t{b.y} - a.y);
    clip_and_emit(static_cast<int32_t>(y), column, column, window, sink);
  }
}

}  // namespace

void fill_polygon_spans(std::span<const Span_Point> points, bool wide, const Span_Window& window,
                        Span_Sink& sink) {
  if (points.size() < 2 || window.x_min > window.x_max || window.y_min > window.y_max) return;

  // Filling runs once a triangle: its scratch lives on the stack while it fits.
  std::array<std::byte, 2048> storage;
  std::pmr::monotonic_buffer_resource arena(storage.data(), storage.size());
  std::pmr::vector<Edge> edges(&arena);
  std::pmr::vector<const Edge*> active(&arena);
  std::pmr::vector<Crossing> crossings(&arena);
  edges.reserve(points.size());
  active.reserve(points.size());
  crossings.reserve(points.size());
  int32_t y_low = points[0].y;
  int32_t y_high = points[0].y;
  for (size_t i = 0; i < points.size(); ++i) {
    const Span_Point a = points[i];
    const Span_Point b = points[(i + 1) % points.size()];
    y_low = std::min(y_low, a.y);
    y_high = std::max(y_high, a.y);
    if (a.y < b.y) {
      edges.push_back({a, b, 1});
    } else if (a.y > b.y) {
      edges.push_back({b, a, -1});
    }
  }
  // Rows from the top down: an edge joins when the row falls below its top and leaves when the
  // row falls below its bottom.
  std::sort(edges.begin(), edges.end(),
            [](const Edge& l, const Edge& r) { return l.hi.y > r.hi.y; });

  bool covered = false;
  size_t next = 0;
  int32_t lowest_active = INT32_MAX;  // the highest bottom of the active edges
  const int64_t top = std::min<int64_t>(int64_t{y_high} - 1, window.y_max);
  const int64_t bottom = std::max<int64_t>(y_low, window.y_min);
  for (int64_t row = top; row >= bottom; --row) {
    const auto y = static_cast<int32_t>(row);
    if (y < lowest_active) {
      std::erase_if(active, [y](const Edge* e) { return e->lo.y > y; });
      lowest_active = INT32_MIN;
      for (const Edge* e : active) lowest_active = std::max(lowest_active, e->lo.y);
      if (active.empty()) lowest_active = INT32_MAX;
    }
    while (next < edges.size() && edges[next].hi.y > y) {
      const Edge* e = &edges[next++];
      if (e->lo.y > y) continue;  // above the window's top rows it never reaches
      active.push_back(e);
      lowest_active = active.size() == 1 ? e->lo.y : std::max(lowest_active, e->lo.y);
    }
    crossings.clear();
    for (const Edge* e : active) {
      // Insertion keeps the few crossings of a row in order.
      Crossing c{e->first_column(y), e->winding};
      crossings.push_back(c);
      for (size_t k = crossings.size() - 1; k > 0 && crossings[k - 1].column > c.column; --k) {
        std::swap(crossings[k - 1], crossings[k]);
      }
    }
    int winding = 0;
    int64_t first = 0;
    for (const Crossing& c : crossings) {
      const int before = winding;
      winding += c.winding;
      if (before == 0 && winding != 0) {
        first = c.column;
      } else if (before != 0 && winding == 0 && first <= c.column - 1) {
        covered = true;
        clip_and_emit(y, first, c.column - 1, window, sink);
      }
    }
  }
  if (covered) return;

  // Nothing covered: a polygon less than half a pixel thick across its longest edge draws that
  // edge. A thicker one that misses every centre is left to its neighbours, whose centres it
  // shares.
  size_t longest = 0;
  wide_int longest_length = -1;
  wide_int twice_area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Span_Point a = points[i];
    const Span_Point b = points[(i + 1) % points.size()];
    const wide_int dx = int64_t{b.x} - a.x;
    const wide_int dy = int64_t{b.y} - a.y;
    const wide_int length = dx * dx + dy * dy;
    twice_area += wide_int{a.x} * b.y - wide_int{b.x} * a.y;
    if (length > longest_length) {
      longest_length = length;
      longest = i;
    }
  }
  // Thickness 2A / L below 1/2, squared: 4 (2A)^2 < L^2 (in doubles: 2A reaches 2^66).
  const double area = static_cast<double>(twice_area);
  if (twice_area != 0 && 4 * area * area >= static_cast<double>(longest_length)) return;
  draw_nearest_pixels(points[longest], points[(longest + 1) % points.size()], wide, window, sink);
}

}  // namespace corra
