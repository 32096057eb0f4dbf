/*
 * Checks the even-odd inside test of a contour set, on its own points and on the flattened integer
 * ring that polygon_inside takes. A square with a hole is the main fixture. It also checks how
 * contours are stored, closed and bridged into one ring, and that points on an edge shared by two
 * regions are counted in at most one of them.
 */
#include "platform/corra/zr_contour_set_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Flattens the set's points into x, y pairs, truncating each float coordinate toward zero, which
// is the ring form that polygon_inside expects.
std::vector<int32_t> ring_of(const ZR_Contour_Set_Data& set) {
  std::vector<int32_t> xy;
  for (const ZR_DCI_Float_Point& p : set.points()) {
    xy.push_back(static_cast<int32_t>(p.x));
    xy.push_back(static_cast<int32_t>(p.y));
  }
  return xy;
}

// A 10 x 10 square with a 4 x 4 hole: two contours.
ZR_Contour_Set_Data square_with_hole() {
  ZR_Contour_Set_Data set;
  const std::vector<ZR_DCI_Float_Point> outer{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  // The hole lies wholly inside the outer square, so even-odd counting gives 1 crossing in the
  // frame and 2 inside the hole.
  const std::vector<ZR_DCI_Float_Point> hole{{3, 3, 0}, {7, 3, 0}, {7, 7, 0}, {3, 7, 0}};
  set.add_contour(outer);
  set.add_contour(hole);
  return set;
}

TEST(ZR_Contour_Set_Data, EvenOddInsideTestAgreesOnFloatAndIntegerRings) {
  const ZR_Contour_Set_Data set = square_with_hole();
  const std::vector<int32_t> ring = ring_of(set);
  struct Case {
    float x, y;
    bool inside;
  };
  // Points inside the frame, inside the hole and outside on each side, each checked the same way
  // by both tests.
  const Case cases[] = {
      {1, 1, true},
      {9.5F, 5, true},
      {5, 5, false},
      {4, 6, false},
      {-1, 5, false},
      {11, 5, false},
      {5, 11, false},
      {2, 5, true},
      {8, 5, true},
      // The bridge between the contours (from (0, 0) to (3, 3)) is no edge of the region.
      {1.5F, 1.6F, true},
      {2.5F, 2.4F, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // Both inside tests must agree case by case, so the float test and the integer ring cannot
    // drift apart.
    EXPECT_EQ(set.point_inside({c.x, c.y, 0}), c.inside);
    EXPECT_EQ(ZR_Contour_Set_Data::polygon_inside(ring, c.x, c.y), c.inside);
  }
}

TEST(ZR_Contour_Set_Data, RingHoldsEveryContourClosedAndCountsBoth) {
  const ZR_Contour_Set_Data set = square_with_hole();
  EXPECT_EQ(set.contour_count(), 2);
  // 4 + 1 closing point, then 4 + 1 closing point + the step back to the ring's start.
  EXPECT_EQ(set.point_count(), 11);
  const std::vector<int32_t> ring = ring_of(set);
  // The last two points of the ring are the hole's closing point (3, 3) and the step back to (0,
  // 0), the start of the ring.
  EXPECT_EQ((std::vector<int32_t>(ring.end() - 4, ring.end())), (std::vector<int32_t>{3, 3, 0, 0}));
}

TEST(ZR_Contour_Set_Data, ContourOfTwoPointsAndEmptySetEncloseNothing) {
  ZR_Contour_Set_Data set;
  EXPECT_FALSE(set.point_inside({0, 0, 0}));
  const std::vector<ZR_DCI_Float_Point> line{{0, 0, 0}, {10, 10, 0}};
  // A contour of fewer than three points encloses no area and is dropped entirely, so both counts
  // stay zero.
  set.add_contour(line);
  EXPECT_EQ(set.contour_count(), 0);
  EXPECT_EQ(set.point_count(), 0);
  // An empty ring reports every point outside.
  EXPECT_FALSE(ZR_Contour_Set_Data::polygon_inside({}, 0, 0));
}

// Pixels on a shared edge belong to exactly one of two neighbouring regions.
TEST(ZR_Contour_Set_Data, PointsOnEdgesBelongToOneSideOnly) {
  ZR_Contour_Set_Data left;
  ZR_Contour_Set_Data right;
  const std::vector<ZR_DCI_Float_Point> a{{0, 0, 0}, {5, 0, 0}, {5, 10, 0}, {0, 10, 0}};
  const std::vector<ZR_DCI_Float_Point> b{{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 10, 0}};
  left.add_contour(a);
  right.add_contour(b);
  for (float y : {0.0F, 3.0F, 10.0F}) {
    SCOPED_TRACE(y);
    for (float x : {0.0F, 5.0F, 10.0F}) {
      // The sum is at most 1, so no point on the edges x = 0, 5 or 10 is claimed by both squares.
      EXPECT_LE(int{left.point_inside({x, y, 0})} + int{right.point_inside({x, y, 0})}, 1);
    }
  }
  // On the shared edge at x = 5 exactly one of the two squares claims the point, so the edge
  // belongs to one side.
  EXPECT_NE(left.point_inside({5, 3, 0}), right.point_inside({5, 3, 0}));
}

}  // namespace
