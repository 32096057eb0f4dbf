#include "host/tessellation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/corra/zd_polygon_spans.h"

namespace lindram::host {
namespace {

constexpr Window window{400, 300};

// What the strips paint through the host's fill rule, each triangle as the device fills it.
struct Coverage : corra::Span_Sink {
  std::map<std::pair<int32_t, int32_t>, int> writes;
  void span(int32_t y, int32_t first, int32_t last) override {
    for (int32_t x = first; x <= last; ++x) ++writes[{x, y}];
  }
  bool has(int32_t x, int32_t y) const { return writes.contains({x, y}); }
  int most() const {
    int n = 0;
    for (const auto& [pixel, count] : writes) n = std::max(n, count);
    return n;
  }
};

Coverage paint(const std::vector<Strip>& strips) {
  Coverage coverage;
  for (const Strip& strip : strips) {
    for (size_t t = 0; t + 2 < strip.size(); ++t) {
      const corra::Span_Point triangle[] = {{strip[t].x, strip[t].y},
                                            {strip[t + 1].x, strip[t + 1].y},
                                            {strip[t + 2].x, strip[t + 2].y}};
      const int32_t dx = std::max({triangle[0].x, triangle[1].x, triangle[2].x}) -
                         std::min({triangle[0].x, triangle[1].x, triangle[2].x});
      const int32_t dy = std::max({triangle[0].y, triangle[1].y, triangle[2].y}) -
                         std::min({triangle[0].y, triangle[1].y, triangle[2].y});
      corra::fill_polygon_spans(triangle, dx > dy, {0, 0, window.width, window.height}, coverage);
    }
  }
  return coverage;
}

Coverage stroke(std::vector<Device_Point> points, double width, Cap cap, Join join,
                bool closed = false) {
  std::vector<Strip> strips;
  tessellate_stroke(points, closed, width, cap, join, window, strips);
  for (const Strip& strip : strips) {
    for (const Strip_Point& p : strip) {
      EXPECT_TRUE(p.x >= 0 && p.x <= window.width && p.y >= 0 && p.y <= window.height);
    }
  }
  return paint(strips);
}

TEST(Tessellation, CapsEndTheLineWhereTheyShould) {
  // A 10 pixel line from x 10 to 110 on y 50 covers rows 45 to 54.
  const auto butt = stroke({{10, 50}, {110, 50}}, 10, Cap::butt, Join::round);
  EXPECT_EQ(butt.writes.size(), 1000u);
  EXPECT_TRUE(butt.has(10, 45) && butt.has(109, 54));
  EXPECT_FALSE(butt.has(9, 50) || butt.has(110, 50) || butt.has(50, 44) || butt.has(50, 55));

  const auto square = stroke({{10, 50}, {110, 50}}, 10, Cap::square, Join::round);
  EXPECT_TRUE(square.has(5, 45) && square.has(114, 54));
  EXPECT_FALSE(square.has(4, 50) || square.has(115, 50));

  const auto round = stroke({{10, 50}, {110, 50}}, 10, Cap::round, Join::round);
  EXPECT_TRUE(round.has(6, 50) && round.has(113, 50));
  EXPECT_FALSE(round.has(3, 50) || round.has(116, 50) || round.has(6, 46));

  // A stroke of no length is a dot of its width, or nothing with butt caps.
  EXPECT_TRUE(stroke({{50, 50}, {50, 50}}, 10, Cap::round, Join::round).has(53, 50));
  EXPECT_TRUE(stroke({{50, 50}}, 10, Cap::square, Join::round).has(45, 45));
  EXPECT_TRUE(stroke({{50, 50}}, 10, Cap::butt, Join::round).writes.empty());
}

TEST(Tessellation, JoinsFillTheOuterCorner) {
  // A right angle at (100, 10), 20 pixels wide: the miter reaches (110, 0), the bevel cuts the
  // corner from (110, 10) to (100, 0), the round join stays within 10 pixels of the corner.
  const std::vector<Device_Point> corner{{10, 10}, {100, 10}, {100, 100}};
  struct Case {
    Join join;
    bool at_108_2;  // beyond the bevel, outside the circle
    bool at_106_4;  // inside the circle, beyond the bevel
  };
  for (const Case c : {Case{Join::miter, true, true}, Case{Join::bevel, false, false},
                       Case{Join::round, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.join));
    const auto painted = stroke(corner, 20, Cap::butt, c.join);
    EXPECT_EQ(painted.has(108, 2), c.at_108_2);
    EXPECT_EQ(painted.has(106, 4), c.at_106_4);
    EXPECT_TRUE(painted.has(104, 5));
  }
  // A sharp corner's miter would reach far beyond the limit: it is bevelled.
  const auto sharp = stroke({{10, 100}, {300, 110}, {10, 120}}, 10, Cap::butt, Join::miter);
  EXPECT_FALSE(sharp.has(320, 110));
  EXPECT_TRUE(sharp.has(300, 110));
  // A closed outline joins its last point to its first.
  const auto box =
      stroke({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, 4, Cap::butt, Join::miter, true);
  EXPECT_TRUE(box.has(48, 48) && box.has(50, 100) && box.has(151, 151));
  EXPECT_FALSE(box.has(100, 100));
}

TEST(Tessellation, HairlinesAreOnePixelWideAndUnbroken) {
  const auto flat = stroke({{10, 20}, {200, 20}}, 0, Cap::butt, Join::round);
  EXPECT_EQ(flat.writes.size(), 190u);
  EXPECT_TRUE(flat.has(10, 20));
  // Any angle: every column of a shallow line and every row of a steep one is painted.
  for (const auto& [end, by_column] :
       {std::pair{Device_Point{200, 77}, true}, std::pair{Device_Point{63, 290}, false},
        std::pair{Device_Point{250, 260}, true}}) {
    const auto painted = stroke({{10, 20}, end}, 0.3, Cap::butt, Join::round);
    std::set<int32_t> seen;
    for (const auto& [pixel, count] : painted.writes) {
      seen.insert(by_column ? pixel.first : pixel.second);
    }
    const auto from = by_column ? 11 : 21;
    const auto to = static_cast<int32_t>(by_column ? end.x : end.y) - 1;
    for (int32_t k = from; k < to; ++k) EXPECT_TRUE(seen.contains(k)) << k;
  }
}

TEST(Tessellation, FillsConcaveAndCrossingPolygonsOnce) {
  Coverage direct;
  const std::vector<corra::Span_Point> l_shape{{10, 10}, {110, 10}, {110, 40},
                                               {40, 40}, {40, 110}, {10, 110}};
  corra::fill_polygon_spans(l_shape, false, {0, 0, window.width, window.height}, direct);
  std::vector<Device_Point> input;
  for (const auto& p : l_shape)
    input.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  std::vector<Strip> strips;
  tessellate_fill(input, window, strips);
  const auto filled = paint(strips);
  EXPECT_EQ(filled.writes, direct.writes);

  // A five-pointed star drawn in one stroke: its centre is inside under the non-zero rule.
  std::vector<Device_Point> star;
  for (int k = 0; k < 5; ++k) {
    const double angle = 3.14159265358979 / 2 + k * 4 * 3.14159265358979 / 5;
    star.push_back({200 + 100 * std::cos(angle), 150 + 100 * std::sin(angle)});
  }
  strips.clear();
  tessellate_fill(star, window, strips);
  const auto painted = paint(strips);
  EXPECT_EQ(painted.most(), 1);
  EXPECT_TRUE(painted.has(200, 150));
  EXPECT_TRUE(painted.has(200, 240));
  EXPECT_FALSE(painted.has(200, 40));

  // Clipped to the window: nothing outside, the window's corner inside.
  strips.clear();
  tessellate_fill(std::vector<Device_Point>{{-50, -50}, {100, -50}, {-50, 100}}, window, strips);
  const auto clipped = paint(strips);
  EXPECT_TRUE(clipped.has(0, 0) && clipped.has(20, 20));
  for (const auto& [pixel, count] : clipped.writes) {
    EXPECT_TRUE(pixel.first >= 0 && pixel.second >= 0);
  }
}

}  // namespace
}  // namespace lindram::host
