// A clip region: one or more closed contours of float points in device coordinates. A point is
// inside when a ray from it crosses the contours' edges an odd number of times (even-odd rule).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/corra/zr_counted.h"
#include "platform/corra/zr_dci_point.h"

class CORRA_API ZR_Contour_Set_Data : public ZR_Counted {
 public:
  ZR_Contour_Set_Data() = default;
  ~ZR_Contour_Set_Data() override;

  // Adds a contour, closed by repeating its first point. A contour of fewer than three points
  // encloses nothing and is not added.
  void add_contour(std::span<const ZR_DCI_Float_Point> points);

  // True inside the clip. z is not looked at.
  bool point_inside(const ZR_DCI_Float_Point& point) const;

  // The contours as one closed ring: the first contour closed, then each further contour closed
  // and followed by the first contour's first point. The step to a further contour and the step
  // back are the same edge both ways, which the even-odd rule does not see, so the ring's
  // consecutive edges give exactly the test of point_inside.
  std::span<const ZR_DCI_Float_Point> points() const { return m_points; }

  // The two values a device copies beside the ring when it hands the clip on as a polygon (the
  // 32-bit host kept them at byte offsets 16 and 24 of the set): the number of ring points and
  // the number of contours.
  int32_t point_count() const { return static_cast<int32_t>(m_points.size()); }
  int32_t contour_count() const { return m_contours; }

  // The same test on a ring handed on as int32 x, y pairs.
  static bool polygon_inside(std::span<const int32_t> xy_pairs, double x, double y);

 private:
  std::vector<ZR_DCI_Float_Point> m_points;
  int32_t m_contours = 0;
};
