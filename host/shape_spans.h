// The pixels that strokes and filled polygons cover, as runs along rows, in the renderer's device
// coordinates, where every integer point is the centre of the pixel it names (the front end's
// pixel lattice, renderer_front_end.h). A shape covers the pixels whose centres lie inside it. A
// centre exactly on the shape's outline counts by the rule of the host's fill and clip tests:
// left and bottom edges include it, right and top edges do not, so that two shapes sharing an
// edge never both take a centre on it and never both leave it.
//
// A stroke is the union of its pieces (a band per segment, a disc or square per cap, a wedge or
// disc per join), computed exactly, with round parts as true circles; it gives each pixel once,
// and a stroke whose pieces make one convex outline (a single segment) one run per row. A fill
// covers what the non-zero winding rule puts inside its polygon. Rows are handed over from the
// highest y down, each row's runs left to right and apart from each other.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/drawing.h"
#include "platform/corra/zd_polygon_spans.h"

namespace lindram::host {

struct Device_Point {
  double x = 0;
  double y = 0;
};

// A renderer window: points from (0, 0) to (width, height) inclusive.
struct Window {
  int32_t width = 0;
  int32_t height = 0;
  // A page's window whose printable bounds were given in pixels: the device then prints one more
  // column and row than the size (plot_page.h).
  bool bounds_in_pixels = false;
};

// Strokes are never thinner than one pixel, so that they cover a pixel in every row and every
// column they cross.
inline constexpr double min_stroke_width = 1.0;

// Keeps its working memory from shape to shape. `window`: the pixels that may be covered.
class Shape_Spans {
 public:
  void stroke(std::span<const Device_Point> points, bool closed, double width, Cap cap, Join join,
              const corra::Span_Window& window, corra::Span_Sink& sink);
  void fill(std::span<const Device_Point> points, const corra::Span_Window& window,
            corra::Span_Sink& sink);

 private:
  struct Piece_Interval {
    int32_t row;
    double left;
    double right;
  };
  void add_convex(std::span<const Device_Point> polygon);
  void add_disc(Device_Point centre, double radius);
  void add_join(Device_Point at, Device_Point d0, Device_Point d1, double half, Join join);
  void add_interval(int64_t row, double left, double right);
  void emit(corra::Span_Sink& sink);

  corra::Span_Window m_window{};
  int32_t m_row_low = 0;  // rows the current stroke may reach
  int32_t m_row_high = -1;
  // A convex stroke keeps one interval a row; any other collects every piece's intervals.
  bool m_convex = true;
  std::vector<double> m_left;
  std::vector<double> m_right;
  std::vector<double> m_piece_left;  // one convex piece's crossings a row
  std::vector<double> m_piece_right;
  std::vector<Piece_Interval> m_intervals;
  std::vector<Piece_Interval> m_sorted;
  std::vector<uint32_t> m_row_start;
  std::vector<Device_Point> m_points;
};

}  // namespace lindram::host
