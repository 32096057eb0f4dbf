#include "platform/corra/zd_polygon_spans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

using corra::Span_Point;
using corra::Span_Window;

// How often each pixel was written.
struct Counting_Sink : corra::Span_Sink {
  std::map<std::pair<int32_t, int32_t>, int> writes;  // (x, y)
  int spans = 0;
  void span(int32_t y, int32_t first, int32_t last) override {
    ++spans;
    EXPECT_LE(first, last);
    for (int32_t x = first; x <= last; ++x) ++writes[{x, y}];
  }
};

constexpr Span_Window big{-1000, -1000, 1000, 1000};

Counting_Sink fill(const std::vector<Span_Point>& points, const Span_Window& window = big,
                   bool wide = false) {
  Counting_Sink sink;
  corra::fill_polygon_spans(points, wide, window, sink);
  return sink;
}

TEST(PolygonSpans, PixelCentresOnEdgesBelongToTheLeftAndBottomEdges) {
  // The square's points on its left and bottom edges are inside, those on its right and top
  // edges are not: 4 x 4 pixels, whichever way round the square is given.
  for (const auto& square : {std::vector<Span_Point>{{0, 0}, {4, 0}, {4, 4}, {0, 4}},
                             std::vector<Span_Point>{{0, 4}, {4, 4}, {4, 0}, {0, 0}}}) {
    const auto sink = fill(square);
    EXPECT_EQ(sink.writes.size(), 16u);
    EXPECT_TRUE(sink.writes.contains({0, 0}));
    EXPECT_TRUE(sink.writes.contains({3, 3}));
    EXPECT_FALSE(sink.writes.contains({4, 0}));
    EXPECT_FALSE(sink.writes.contains({0, 4}));
  }
}

// Triangles that share edges (a fan over a convex polygon, and a strip) write every pixel of
// their union exactly once, the pixels the whole outline covers on its own.
TEST(PolygonSpans, TrianglesSharingEdgesLeaveNoGapsAndWriteNothingTwice) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> radius(20, 90);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::uniform_int_distribution<int32_t> offset(-5, 5);
    const Span_Point centre{offset(random), offset(random)};
    std::vector<Span_Point> outline;
    for (int k = 0; k < 12; ++k) {
      const double angle = k * 3.14159265358979 / 6;
      const int32_t r = radius(random);
      outline.push_back(
          {static_cast<int32_t>(r * std::cos(angle)), static_cast<int32_t>(r * std::sin(angle))});
    }
    Counting_Sink pieces;
    for (size_t k = 0; k < outline.size(); ++k) {
      const std::vector<Span_Point> triangle{centre, outline[k], outline[(k + 1) % outline.size()]};
      corra::fill_polygon_spans(triangle, false, big, pieces);
    }
    // The star-shaped outline around the centre is what the fan covers.
    const auto whole = fill(outline);
    ASSERT_FALSE(whole.writes.empty());
    for (const auto& [pixel, count] : pieces.writes) {
      EXPECT_EQ(count, 1) << pixel.first << ", " << pixel.second;
    }
    EXPECT_EQ(pieces.writes.size(), whole.writes.size());
  }

  // A strip along a wavy band, as a stroke's tessellation gives.
  std::vector<Span_Point> strip;
  for (int32_t i = 0; i < 30; ++i) {
    strip.push_back({i * 7, (i % 2) * 9 + (i * i) % 5});
  }
  Counting_Sink pieces;
  for (size_t t = 0; t + 2 < strip.size(); ++t) {
    corra::fill_polygon_spans(std::vector<Span_Point>{strip[t], strip[t + 1], strip[t + 2]}, false,
                              big, pieces);
  }
  for (const auto& [pixel, count] : pieces.writes) {
    EXPECT_EQ(count, 1) << pixel.first << ", " << pixel.second;
  }
}

TEST(PolygonSpans, ThinTrianglesStillDrawTheirLongestEdge) {
  struct Case {
    const char* name;
    std::vector<Span_Point> points;
    bool wide;
    std::vector<std::pair<int32_t, int32_t>> pixels;
  };
  const std::vector<Case> cases{
      {"collinear, wide", {{0, 0}, {4, 2}, {2, 1}}, true, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"collinear, tall",
       {{0, 0}, {2, 4}, {1, 2}},
       false,
       {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {"horizontal line", {{3, 5}, {6, 5}, {4, 5}}, false, {{3, 5}, {4, 5}, {5, 5}, {6, 5}}},
      {"vertical line", {{2, 1}, {2, 3}, {2, 2}}, true, {{2, 1}, {2, 2}, {2, 3}}},
      {"one point", {{9, 9}, {9, 9}, {9, 9}}, false, {{9, 9}}},
      {"sliver between pixel centres",
       {{0, 0}, {10, 1}, {5, 1}},
       true,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sink = fill(c.points, big, c.wide);
    std::vector<std::pair<int32_t, int32_t>> pixels;
    for (const auto& [pixel, count] : sink.writes) {
      EXPECT_EQ(count, 1);
      pixels.push_back(pixel);
    }
    EXPECT_EQ(pixels, c.pixels);
  }
  // A sliver that holds the centres of its bottom row is filled by the rule, not drawn as a line;
  // one thicker than half a pixel that misses every centre is left to its neighbours.
  const auto sink = fill({{0, 0}, {100, 1}, {100, 0}}, big, true);
  EXPECT_EQ(sink.writes.size(), 100u);
  EXPECT_TRUE(fill({{10, 21}, {10, 20}, {200, 21}}, big, true).writes.empty());
}

TEST(PolygonSpans, ClipsToTheWindowWithoutOverflow) {
  const Span_Window window{0, 0, 9, 9};
  // The part inside the window of a triangle that reaches out of it.
  const std::vector<Span_Point> triangle{{-5, -5}, {20, 0}, {3, 30}};
  const auto unclipped = fill(triangle);
  const auto clipped = fill(triangle, window);
  size_t inside = 0;
  for (const auto& [pixel, count] : unclipped.writes) {
    const bool in_window =
        pixel.first >= 0 && pixel.first <= 9 && pixel.second >= 0 && pixel.second <= 9;
    inside += in_window ? 1 : 0;
    EXPECT_EQ(clipped.writes.contains(pixel), in_window);
  }
  EXPECT_EQ(clipped.writes.size(), inside);

  // The largest coordinates: the whole window lies inside.
  const std::vector<Span_Point> huge{
      {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {0, INT32_MAX}};
  EXPECT_EQ(fill(huge, window).writes.size(), 100u);
  // Entirely outside: nothing, thin or not.
  EXPECT_TRUE(fill({{20, 20}, {30, 20}, {25, 30}}, window).writes.empty());
  EXPECT_TRUE(fill({{20, 20}, {30, 20}, {25, 20}}, window).writes.empty());
}

}  // namespace
