#include "platform/corra/zr_contour_set_data.h"

#include <cstddef>

namespace {

// One edge's share of the even-odd test: whether the ray from (x, y) toward growing x crosses
// the edge. An edge counts for the y from its lower end up to, not including, its upper end, so
// that a ray through a shared vertex crosses exactly one of its two edges, and an edge drawn
// both ways crosses twice or not at all.
bool ray_crosses(double ax, double ay, double bx, double by, double x, double y) {
  if ((ay > y) == (by > y)) return false;
  const double crossing_x = ax + (y - ay) * (bx - ax) / (by - ay);
  return x < crossing_x;
}

}  // namespace

ZR_Contour_Set_Data::~ZR_Contour_Set_Data() = default;

void ZR_Contour_Set_Data::add_contour(std::span<const ZR_DCI_Float_Point> points) {
  if (points.size() < 3) return;
  const bool further = !m_points.empty();
  const ZR_DCI_Float_Point ring_start = further ? m_points.front() : points.front();
  m_points.insert(m_points.end(), points.begin(), points.end());
  m_points.push_back(points.front());
  if (further) m_points.push_back(ring_start);
  ++m_contours;
}

bool ZR_Contour_Set_Data::point_inside(const ZR_DCI_Float_Point& point) const {
  bool inside = false;
  for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
    const ZR_DCI_Float_Point& a = m_points[i];
    const ZR_DCI_Float_Point& b = m_points[i + 1];
    if (ray_crosses(a.x, a.y, b.x, b.y, point.x, point.y)) inside = !inside;
  }
  return inside;
}

bool ZR_Contour_Set_Data::polygon_inside(std::span<const int32_t> xy_pairs, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0; i + 3 < xy_pairs.size(); i += 2) {
    if (ray_crosses(xy_pairs[i], xy_pairs[i + 1], xy_pairs[i + 2], xy_pairs[i + 3], x, y)) {
      inside = !inside;
    }
  }
  return inside;
}
