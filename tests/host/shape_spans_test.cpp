#include "host/shape_spans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/corra/zd_polygon_spans.h"
#include "tests/host/shape_spans_reference.h"

namespace lindram::host {
namespace {

constexpr corra::Span_Window window{0, 1, 400, 301};

// The pixels handed over, each with how often; checks the order the sink is promised.
struct Coverage : corra::Span_Sink {
  std::map<std::pair<int32_t, int32_t>, int> writes;
  int32_t row = INT32_MAX;
  int32_t last = INT32_MIN;
  void span(int32_t y, int32_t first, int32_t last_column) override {
    EXPECT_LE(first, last_column);
    EXPECT_TRUE(y < row || (y == row && first > last + 1)) << "runs out of order at row " << y;
    EXPECT_TRUE(y >= window.y_min && y <= window.y_max && first >= window.x_min &&
                last_column <= window.x_max);
    row = y;
    last = last_column;
    for (int32_t x = first; x <= last_column; ++x) ++writes[{x, y}];
  }
  bool has(int32_t x, int32_t y) const { return writes.contains({x, y}); }
};

double distance_to_segment(double px, double py, Device_Point a, Device_Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double squared = dx * dx + dy * dy;
  const double t =
      squared == 0 ? 0 : std::clamp(((px - a.x) * dx + (py - a.y) * dy) / squared, 0.0, 1.0);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Pixel by pixel, what a shape should cover: `inside` answers for a centre, or nullopt when the
// centre lies too near the outline for the rule on the outline to be left out of the answer.
template <class Inside>
void expect_exact(const Coverage& coverage, Inside inside) {
  int64_t decided = 0;
  for (int32_t y = window.y_min; y <= window.y_max; ++y) {
    for (int32_t x = window.x_min; x <= window.x_max; ++x) {
      const std::optional<bool> want = inside(static_cast<double>(x), static_cast<double>(y));
      const auto found = coverage.writes.find({x, y});
      if (found != coverage.writes.end()) {
        ASSERT_EQ(found->second, 1) << "written twice: " << x << ", " << y;
      }
      if (!want) continue;
      ++decided;
      ASSERT_EQ(found != coverage.writes.end(), *want) << "at " << x << ", " << y;
    }
  }
  EXPECT_GT(decided, 1000);
}

// Round caps and joins: a stroke is every point within half its width of its path.
TEST(ShapeSpans, RoundStrokesCoverTheCentresWithinHalfTheirWidth) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-30, 430);
  std::uniform_real_distribution<double> width(0, 40);
  Shape_Spans spans;
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<Device_Point> path(static_cast<size_t>(2 + trial % 4));
    for (Device_Point& p : path) p = {coordinate(random), coordinate(random) * 0.7};
    const double w = trial % 5 == 0 ? 0 : width(random);
    const double half = std::max(w, min_stroke_width) / 2;
    Coverage coverage;
    spans.stroke(path, false, w, Cap::round, Join::round, window, coverage);
    expect_exact(coverage, [&](double x, double y) -> std::optional<bool> {
      double d = INFINITY;
      for (size_t i = 0; i + 1 < path.size(); ++i) {
        d = std::min(d, distance_to_segment(x, y, path[i], path[i + 1]));
      }
      if (std::abs(d - half) < 1e-6) return std::nullopt;
      return d < half;
    });
  }
}

// Butt and square caps: the band of the segment, lengthened by half the width for square caps.
TEST(ShapeSpans, StraightCapsEndTheBandWhereTheyShould) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(0, 400);
  Shape_Spans spans;
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    const Device_Point a{coordinate(random), coordinate(random) * 0.7};
    const Device_Point b = trial % 3 == 0   ? Device_Point{a.x, coordinate(random) * 0.7}
                           : trial % 3 == 1 ? Device_Point{coordinate(random), a.y}
                                            : Device_Point{coordinate(random), coordinate(random)};
    const double w = 1 + trial;
    const Cap cap = trial % 2 == 0 ? Cap::butt : Cap::square;
    const Device_Point path[] = {a, b};
    Coverage coverage;
    spans.stroke(path, false, w, cap, Join::miter, window, coverage);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double extra = cap == Cap::square ? w / 2 : 0;
    expect_exact(coverage, [&](double x, double y) -> std::optional<bool> {
      const double along = ((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) / length;
      const double across = std::abs((x - a.x) * (b.y - a.y) - (y - a.y) * (b.x - a.x)) / length;
      const double to_end = std::abs(along - length / 2) - (length / 2 + extra);
      const double to_side = across - w / 2;
      if (std::abs(to_end) < 1e-6 || std::abs(to_side) < 1e-6) return std::nullopt;
      return to_end < 0 && to_side < 0;
    });
  }
}

// A miter join fills the corner out to the tip; a bevel join cuts it straight.
TEST(ShapeSpans, JoinsFillTheOuterCorner) {
  const std::vector<Device_Point> corner{{100, 100}, {200, 100}, {200, 200}};
  Shape_Spans spans;
  Coverage miter;
  spans.stroke(corner, false, 20, Cap::butt, Join::miter, window, miter);
  Coverage bevel;
  spans.stroke(corner, false, 20, Cap::butt, Join::bevel, window, bevel);
  Coverage round;
  spans.stroke(corner, false, 20, Cap::butt, Join::round, window, round);
  // The corner's outer square reaches (210, 90); in renderer coordinates centres lie on integers.
  EXPECT_TRUE(miter.has(209, 91));
  EXPECT_FALSE(bevel.has(209, 91));
  EXPECT_FALSE(round.has(209, 91));
  EXPECT_TRUE(round.has(206, 94));  // within 10 of the corner
  EXPECT_TRUE(bevel.has(203, 96));
  for (const Coverage* c : {&miter, &bevel, &round}) {
    EXPECT_TRUE(c->has(150, 100));
    EXPECT_TRUE(c->has(200, 150));
    EXPECT_FALSE(c->has(150, 111));
  }
}

// A hairline covers a pixel in every row and column it crosses, at every slope.
TEST(ShapeSpans, HairlinesAreUnbroken) {
  Shape_Spans spans;
  for (double angle = 0; angle < 3.2; angle += 0.05) {
    const Device_Point a{200, 150};
    const Device_Point b{200 + 180 * std::cos(angle), 150 + 140 * std::sin(angle)};
    const Device_Point path[] = {a, b};
    Coverage coverage;
    spans.stroke(path, false, 0, Cap::butt, Join::round, window, coverage);
    std::set<int32_t> rows;
    std::set<int32_t> columns;
    for (const auto& [pixel, count] : coverage.writes) {
      columns.insert(pixel.first);
      rows.insert(pixel.second);
    }
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*rows.rbegin() - *rows.begin() + 1, static_cast<int32_t>(rows.size())) << angle;
    EXPECT_EQ(*columns.rbegin() - *columns.begin() + 1, static_cast<int32_t>(columns.size()))
        << angle;
  }
}

// The runs as handed over, in order.
struct Runs : corra::Span_Sink {
  std::vector<std::tuple<int32_t, int32_t, int32_t>> runs;
  void span(int32_t y, int32_t first, int32_t last) override { runs.emplace_back(y, first, last); }
};

// Random polylines of every kind, and their runs found row by row, in bands of every size, are
// the very runs that finding every piece's runs of the whole stroke at once gave: open and
// closed, every cap and join, weights from 0 to enormous, coincident points, zero-length
// segments, reversals, sharp turns, points far past the window, and many segments crossing each
// row. Fills likewise.
TEST(ShapeSpans, RowByRowGivesTheRunsTheWholeStrokeGave) {
  std::mt19937 random(33);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto pick = [&](size_t n) {
    return static_cast<size_t>(unit(random) * static_cast<double>(n)) % n;
  };
  const Cap caps[] = {Cap::butt, Cap::round, Cap::square};
  const Join joins[] = {Join::miter, Join::round, Join::bevel};
  const double widths[] = {0, 0.3, 0.999, 1, 2.5, 7, 19.7, 60, 1e3, 1e300};
  const size_t budgets[] = {1, 40, 3000, SIZE_MAX};
  Shape_Spans spans;
  Reference_Shape_Spans reference;
  size_t compared_runs = 0;
  for (int trial = 0; trial < 700; ++trial) {
    SCOPED_TRACE(trial);
    // Mostly a few points; every tenth stroke zigzags over the window with many, half of them
    // over rows 40 times wider than the rest, where the segments crossing a row lie far apart.
    const bool many = trial % 10 == 0;
    const double stretch = trial % 20 == 10 ? 40 : 1;
    const corra::Span_Window area{static_cast<int32_t>(window.x_min * stretch), window.y_min,
                                  static_cast<int32_t>(window.x_max * stretch), window.y_max};
    const size_t count = many ? 80 + pick(80) : 1 + pick(12);
    std::vector<Device_Point> path;
    for (size_t k = 0; k < count; ++k) {
      const double kind = unit(random);
      if (many) {
        path.push_back({(k % 2 == 0 ? -10 + 60 * unit(random) : 350 + 60 * unit(random)) * stretch,
                        -20 + 340 * unit(random)});
      } else if (!path.empty() && kind < 0.1) {
        path.push_back(path.back());  // coincident
      } else if (path.size() >= 2 && kind < 0.2) {
        path.push_back(path[path.size() - 2]);  // straight back
      } else if (!path.empty() && kind < 0.3) {
        path.push_back({path.back().x + unit(random) - 0.5, path.back().y + unit(random) - 0.5});
      } else if (kind < 0.35) {
        const double far = kind < 0.33 ? 1e6 : 1e13;
        path.push_back({(unit(random) - 0.5) * far, (unit(random) - 0.5) * far});
      } else if (!path.empty() && kind < 0.45) {
        path.push_back({std::round(path.back().x), std::round(unit(random) * 300)});  // upright
      } else {
        path.push_back({-40 + 480 * unit(random), -40 + 380 * unit(random)});
      }
    }
    const bool closed = unit(random) < 0.4;
    const double width = widths[pick(std::size(widths))];
    const Cap cap = caps[pick(3)];
    const Join join = joins[pick(3)];
    Runs whole;
    reference.stroke(path, closed, width, cap, join, area, whole);
    // Now and then a stroke is left part way, for the next to start over it.
    if (trial % 5 == 0) {
      Runs left;
      spans.start_stroke(path, !closed, width + 3, cap, join, area);
      spans.next(left, 1);
    }
    Runs banded;
    const size_t budget = budgets[pick(std::size(budgets))];
    spans.start_stroke(path, closed, width, cap, join, area);
    while (spans.next(banded, budget)) {
    }
    ASSERT_EQ(banded.runs, whole.runs)
        << "closed " << closed << ", width " << width << ", cap " << static_cast<int>(cap)
        << ", join " << static_cast<int>(join) << ", points " << path.size();
    compared_runs += whole.runs.size();

    if (trial % 3 == 0 && path.size() >= 3) {
      Runs whole_fill;
      reference.fill(path, area, whole_fill);
      Runs banded_fill;
      spans.start_fill(path, area);
      while (spans.next(banded_fill, budget)) {
      }
      ASSERT_EQ(banded_fill.runs, whole_fill.runs) << "fill of " << path.size() << " points";
    }
  }
  EXPECT_GT(compared_runs, 20000u);
}

// Non-zero winding, concave and self-crossing outlines, parts past the window.
TEST(ShapeSpans, FillsCoverTheCentresInsideByNonZeroWinding) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> coordinate(-50, 450);
  Shape_Spans spans;
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<Device_Point> polygon(static_cast<size_t>(3 + trial % 6));
    for (Device_Point& p : polygon) p = {coordinate(random), coordinate(random) * 0.75};
    Coverage coverage;
    spans.fill(polygon, window, coverage);
    expect_exact(coverage, [&](double x, double y) -> std::optional<bool> {
      int winding = 0;
      for (size_t i = 0; i < polygon.size(); ++i) {
        const Device_Point a = polygon[i];
        const Device_Point b = polygon[(i + 1) % polygon.size()];
        if ((a.y <= y) == (b.y <= y)) continue;
        const double cx = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (std::abs(cx - x) < 1e-6) return std::nullopt;
        if (cx > x) winding += a.y < b.y ? 1 : -1;
      }
      return winding != 0;
    });
  }
}

// Shapes that share an edge through pixel centres take each centre on it once: left and bottom
// edges include it.
TEST(ShapeSpans, SharedEdgesThroughCentresGiveEachPixelOnce) {
  Shape_Spans spans;
  std::map<std::pair<int32_t, int32_t>, int> writes;
  const std::vector<Device_Point> square[] = {
      {{10, 10}, {50, 10}, {50, 50}},
      {{10, 10}, {50, 50}, {10, 50}},             // a diagonal
      {{50, 10}, {90, 10}, {90, 50}, {50, 50}},   // a vertical edge
      {{10, 50}, {90, 50}, {90, 90}, {10, 90}}};  // a horizontal one
  for (const auto& polygon : square) {
    Coverage coverage;
    spans.fill(polygon, window, coverage);
    for (const auto& [pixel, count] : coverage.writes) writes[pixel] += count;
  }
  for (int32_t y = 5; y < 95; ++y) {
    for (int32_t x = 5; x < 95; ++x) {
      const bool inside = x >= 10 && x < 90 && y >= 10 && y < 90;
      const auto found = writes.find({x, y});
      ASSERT_EQ(found == writes.end() ? 0 : found->second, inside ? 1 : 0) << x << ", " << y;
    }
  }
}

// Ends beyond any row, or not numbers, neither wrap round into the window nor ink rows they do
// not reach; a shape through the whole window still covers it.
TEST(ShapeSpans, EndsFarPastTheWindowOrNotNumbersInkOnlyWhatTheyReach) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto rows_inked = [](const Coverage& coverage) {
    std::set<int32_t> rows;
    for (const auto& [pixel, count] : coverage.writes) rows.insert(pixel.second);
    return static_cast<int>(rows.size());
  };
  struct Stroke {
    Device_Point from, to;
    double width;
    int rows;  // rows of the window inked
  };
  const Stroke strokes[] = {
      {{100, 1e19}, {300, 1e19}, 2, 0},       {{100, -1e19}, {300, -1e19}, 2, 0},
      {{100, 1e13}, {300, 1e13}, 2, 0},       {{100, -1e13}, {300, -1e13}, 2, 0},
      {{100, 4.5e9}, {300, 4.5e9}, 2, 0},     {{100, nan}, {300, nan}, 2, 0},
      {{200, 1e19}, {200, 2e19}, 2, 0},       {{200, -2e19}, {200, -1e19}, 2, 0},
      {{100, 1e19}, {300, 1e19}, 1e300, 301}, {{200, -1e19}, {200, 1e19}, 2, 301},
      {{200, 150}, {200, 150}, 1e300, 301},   {{200, 150}, {250, 150}, 2e300, 301},
  };
  Shape_Spans spans;
  for (const Stroke& c : strokes) {
    const Device_Point path[] = {c.from, c.to};
    Coverage coverage;
    spans.stroke(path, false, c.width, Cap::round, Join::round, window, coverage);
    EXPECT_EQ(rows_inked(coverage), c.rows) << c.from.y << " to " << c.to.y << ", " << c.width;
  }
  struct Band {
    double low, high;
    int rows;
  };
  const Band bands[] = {{1e19, 2e19, 0}, {-2e19, -1e19, 0},  {1e13, 2e13, 0},   {nan, nan, 0},
                        {nan, 100, 0},   {-1e19, 1e19, 301}, {-1e13, 1e13, 301}};
  for (const Band& c : bands) {
    const Device_Point band[] = {{100, c.low}, {300, c.low}, {300, c.high}, {100, c.high}};
    Coverage coverage;
    spans.fill(band, window, coverage);
    EXPECT_EQ(rows_inked(coverage), c.rows) << "fill " << c.low << " to " << c.high;
  }
}

}  // namespace
}  // namespace lindram::host
