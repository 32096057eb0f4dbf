// The runs of a clip contour set along rows of pixels: for each integer row y, the columns x whose
// point (x, y) ZR_Contour_Set_Data::point_inside finds inside, found from the row's crossings with
// the contours' edges instead of a test per pixel. The crossings are the very values point_inside
// compares with, so that the runs hold exactly the points it accepts (for the coordinates that a
// float holds exactly, below 2^24 in size; `exact` says where that holds).
//
// A row costs the edges near it and the runs it has; rows asked for again come from what was kept
// of them, up to a bound on the memory kept.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/corra/corra_api.h"

class ZR_Contour_Set_Data;

namespace corra {

// Columns first to last, both inclusive.
struct Column_Run {
  int32_t first;
  int32_t last;
};

class CORRA_API Clip_Rows {
 public:
  // Rows y_low to y_high are the ones asked for (others are answered too, at the cost of every
  // edge). The contour set must not change while this object is used.
  Clip_Rows(const ZR_Contour_Set_Data& clip, int32_t y_low, int32_t y_high);

  // The runs of row y, left to right, not touching each other; valid until the next call.
  std::span<const Column_Run> row(int32_t y);

  // Whether the runs agree with point_inside at (x, y): coordinates a float holds exactly.
  static bool exact(int64_t x, int64_t y) {
    constexpr int64_t limit = int64_t{1} << 24;
    return x > -limit && x < limit && y > -limit && y < limit;
  }

 private:
  struct Edge {
    double ax, ay, bx, by;
  };
  void compute(int32_t y, std::vector<Column_Run>& out);

  std::vector<Edge> m_edges;
  int32_t m_y_low;
  int32_t m_y_high;
  // Edges by bucket of rows: those whose rows reach into the bucket.
  std::vector<uint32_t> m_bucket_start;
  std::vector<uint32_t> m_bucket_edges;
  // Kept rows: offset into m_kept of each row's runs, and their count (-1: not kept).
  std::vector<int64_t> m_row_at;
  std::vector<int32_t> m_row_count;
  std::vector<Column_Run> m_kept;
  std::vector<Column_Run> m_scratch;
  std::vector<int64_t> m_crossings;
};

}  // namespace corra
