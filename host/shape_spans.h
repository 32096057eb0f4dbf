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
//
// Both are found row by row, as a scanline fill is: the pieces of a stroke (or the edges of a
// fill) sorted by their highest row, and only those that cross the current row at hand. So a
// shape's memory grows with its points and the width of the rows, never with points times rows,
// and its runs can be handed over a band of rows at a time, so that a long stroke need not be
// found whole before any of it is drawn.
#pragma once

#include <cstddef>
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

// A band of rows: rows go on until the pieces or edges crossing them come to about this many.
// A stroke of a few thousand rows is one band; a polyline zigzagging over the page is hundreds.
inline constexpr size_t band_work = size_t{1} << 16;

// Keeps its working memory from shape to shape. `window`: the pixels that may be covered.
class Shape_Spans {
 public:
  // Starts a stroke or a fill in place of any shape whose runs were not all handed over; its
  // runs then come from next(). Everything the shape needs is copied.
  void start_stroke(std::span<const Device_Point> points, bool closed, double width, Cap cap,
                    Join join, const corra::Span_Window& window);
  void start_fill(std::span<const Device_Point> points, const corra::Span_Window& window);
  // No shape: next() gives nothing.
  void clear();

  // Hands over the runs of the shape's next rows, from the top down, until the pieces or edges
  // crossing them come to `work` (at least one row); whether rows are left.
  bool next(corra::Span_Sink& sink, size_t work = SIZE_MAX);

  // A whole shape at once.
  void stroke(std::span<const Device_Point> points, bool closed, double width, Cap cap, Join join,
              const corra::Span_Window& window, corra::Span_Sink& sink);
  void fill(std::span<const Device_Point> points, const corra::Span_Window& window,
            corra::Span_Sink& sink);

 private:
  // An edge of a convex piece, taking part in rows `from` to `to`.
  struct Piece_Edge {
    double x;  // a point on it
    double y;
    double dx;  // to its other end
    double dy;
    int32_t from;
    int32_t to;
  };
  // A convex polygon (its edges m_edges[first_edge ...]) or, without edges, a disc; on rows
  // `bottom` to `top`.
  struct Piece {
    int32_t bottom;
    int32_t top;
    uint32_t first_edge;
    uint32_t edges;
    double x;  // a disc's centre and radius
    double y;
    double radius;
  };
  struct Interval {
    double left;
    double right;
  };
  // An edge of a fill, from its lower end up.
  struct Fill_Edge {
    double low_x, low_y, high_x, high_y;
    int winding;
  };
  struct Crossing {
    double x;
    int winding;
  };
  enum class Kind : uint8_t { none, stroke, fill };
  class Run_Joiner;

  void add_convex(std::span<const Device_Point> polygon);
  void add_disc(Device_Point centre, double radius);
  void add_join(Device_Point at, Device_Point d0, Device_Point d1, double half, Join join);
  // One row's runs; answers the pieces or edges that crossed it.
  size_t stroke_row(int32_t row, Run_Joiner& runs);
  // Hands over the runs of the row's intervals by counting them pixel by pixel, when that is
  // cheaper than sorting them (false: it is not, and the intervals are left as whole pixels).
  bool covered_row(int32_t row, Run_Joiner& runs);
  size_t fill_row(int32_t row, Run_Joiner& runs);

  Kind m_kind = Kind::none;
  corra::Span_Window m_window{};
  int32_t m_row_low = 0;  // rows the current shape may reach
  int32_t m_row_high = -1;
  int64_t m_row = -1;  // the next row to hand over, down to m_row_low
  // A convex stroke takes each row's leftmost and rightmost piece; any other the union of them.
  bool m_convex = true;
  std::vector<Device_Point> m_points;
  std::vector<Piece> m_pieces;  // by top row, highest first
  std::vector<Piece_Edge> m_edges;
  size_t m_next = 0;  // the first piece or fill edge not yet active
  std::vector<uint32_t> m_active;
  std::vector<Interval> m_intervals;    // of the current row
  std::vector<int32_t> m_begun;         // intervals begun less ended, pixel by pixel
  std::vector<Fill_Edge> m_fill_edges;  // by upper end, highest first
  std::vector<Crossing> m_crossings;
};

}  // namespace lindram::host
