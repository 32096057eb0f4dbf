// The runs of strokes and fills as Shape_Spans found them when it held every piece's runs for the
// whole stroke at once: the reference its differential test compares the banded finding with.
// It must stay as it is.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/shape_spans.h"

namespace lindram::host {

class Reference_Shape_Spans {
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
