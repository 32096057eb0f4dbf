#include "platform/ovra/image_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/ovra/data_model.h"
#include "platform/ovra/decoding.h"
#include "platform/ovra/image.h"
#include "platform/ovra/image_pixel.h"
#include "tests/platform/ovra/image_fixture.h"

namespace {

using ovra_test::Dense_Page;
using ovra_test::make_image;
using ovra_test::put;
using ovra_test::read_all;
using ovra_test::row_data;

// A 77 x 45 image has partial tiles on the right and at the bottom.
constexpr int32_t width = 77;
constexpr int32_t height = 45;

struct Round_Trip_Case {
  int32_t bits;
  uint32_t colours;  // distinct values written
  bool compact;      // every written tile must stay below full depth
};

// Colour counts, with the clear value beside them, that take tiles through every storage step:
// palettes of 1, 2 and 4 bits up to 16 colours, then full depth. One-bit images go from one
// colour straight to full depth.
constexpr Round_Trip_Case round_trip_cases[] = {
    {1, 2, false},  {8, 1, true},    {8, 3, true},        {8, 4, true},  {8, 15, true},
    {8, 17, false}, {8, 256, false}, {32, 1, true},       {32, 3, true}, {32, 4, true},
    {32, 15, true}, {32, 16, false}, {32, 100000, false},
};

TEST(ImageContext, RandomWritesReadBackInEveryPixelKind) {
  for (const auto& [c, scalar] : [] {
         std::vector<std::pair<Round_Trip_Case, bool>> all;
         for (const auto& c : round_trip_cases) {
           all.emplace_back(c, false);
           all.emplace_back(c, true);
         }
         return all;
       }()) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.colours << " colours"
                                    << (scalar ? ", scalar decoding" : ""));
    const Ovra::ScopedScalarDecoding decoding(scalar);
    auto image = make_image(width, height, c.bits);
    auto context = image->createContext(1, 4);
    std::vector<uint32_t> expected(width * height, 0u);
    std::mt19937 random(static_cast<uint32_t>(c.bits) * 1000u + c.colours);
    std::uniform_int_distribution<int32_t> any_x(0, width - 1);
    std::uniform_int_distribution<int32_t> any_y(0, height - 1);
    std::uniform_int_distribution<uint32_t> any_colour(0, c.colours - 1);
    const uint32_t mask = c.bits == 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1u;
    // Short runs of neighbours, as drawing produces them, from random starting points.
    for (int run = 0; run < 600; ++run) {
      const int32_t x0 = any_x(random);
      const int32_t y = any_y(random);
      const uint32_t value = (any_colour(random) * 0x9E3779B1u + 1u) & mask;
      for (int32_t x = x0; x < std::min(width, x0 + 12); ++x) {
        put(*context, c.bits, x, y, value);
        expected[static_cast<size_t>(y * width + x)] = value;
      }
    }
    EXPECT_EQ(read_all(*image), expected);
    const auto stats = image->statistics();
    if (c.compact) {
      EXPECT_EQ(stats.fullTiles, 0u);
    } else {
      EXPECT_GT(stats.fullTiles, 0u);
    }
  }
}

TEST(ImageContext, ScanlineWritesOfAPhotographReadBack) {
  // Many colours on the left, so that tiles there need full depth, and one colour on the right.
  for (const int32_t bits : {1, 8, 32}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    auto image = make_image(width, height, bits, 3);
    auto context = image->createContext(1, 4);
    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
    std::vector<uint32_t> expected;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const auto hash = static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u;
        const uint32_t value = (x < 50 ? hash >> 8 : 5u) & mask;
        put(*context, bits, x, y, value);
        expected.push_back(value);
      }
    }
    EXPECT_EQ(read_all(*image), expected);
  }
}

TEST(ImageContext, TwoContextsOnOneImageSeeEachOthersChanges) {
  auto image = make_image(64, 64, 32);
  auto first = image->createContext(1, 4);
  auto second = image->createContext(1, 4);
  std::vector<uint32_t> expected(64 * 64, 0u);
  // Each context keeps its tile at hand while the other one grows that tile's storage.
  for (uint32_t i = 0; i < 40; ++i) {
    const auto x = static_cast<int32_t>(i % 32);
    first->put32(x, 0, 7);
    expected[static_cast<size_t>(x)] = 7;
    second->put32(x, 1, 100 + i);
    expected[static_cast<size_t>(64 + x)] = 100 + i;
  }
  EXPECT_EQ(read_all(*image), expected);
}

TEST(ImageContext, CutsValuesToTheImageDepth) {
  auto bytes = make_image(4, 1, 8);
  auto context = bytes->createContext(1, 4);
  context->put8(0, 0, 0x1234);
  context->put32(1, 0, 0xABCDEF56);
  context->put1(2, 0, 3);
  EXPECT_EQ(read_all(*bytes), (std::vector<uint32_t>{0x34, 0x56, 1, 0}));

  auto bits = make_image(3, 1, 1);
  auto bit_context = bits->createContext(1, 4);
  bit_context->put1(0, 0, 2);
  bit_context->put1(1, 0, 3);
  bit_context->put8(2, 0, 0xFF);
  EXPECT_EQ(read_all(*bits), (std::vector<uint32_t>{0, 1, 1}));
}

TEST(ImageContext, PutRowTakesRowFirstAndTheImagesOwnFormat) {
  auto words = make_image(8, 3, 32);
  const uint32_t values[] = {1, 2, 3};
  words->createContext(1, 4)->putRow(2, 4, 3, values);
  std::vector<uint32_t> expected(8 * 3, 0u);
  expected[2 * 8 + 4] = 1;
  expected[2 * 8 + 5] = 2;
  expected[2 * 8 + 6] = 3;
  EXPECT_EQ(read_all(*words), expected);

  // One-bit data: 8 pixels a byte, the first in the top bit.
  auto bits = make_image(12, 1, 1);
  const uint8_t packed[] = {0b10100001, 0b11000000};
  bits->createContext(1, 4)->putRow(0, 2, 10, packed);
  EXPECT_EQ(read_all(*bits), (std::vector<uint32_t>{0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1}));
}

TEST(ImageContext, WritesOutsideTheImageChangeNothing) {
  struct Point {
    int32_t x;
    int32_t y;
  };
  const Point outside[] = {
      {-1, 0},
      {0, -1},
      {width, 0},
      {0, height},
      {width, height},
      {-32, 0},
      {0, -32},
      {INT32_MIN, 0},
      {0, INT32_MIN},
      {INT32_MAX, 0},
      {0, INT32_MAX},
      {INT32_MIN, INT32_MIN},
      {INT32_MAX, INT32_MAX},
      {width + 31, 5},
  };
  for (const int32_t bits : {1, 8, 32}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    auto image = make_image(width, height, bits, 1);
    auto context = image->createContext(1, 4);
    for (const auto& p : outside) {
      // Once with the context holding a tile near the edge, once holding none.
      context->put32(width - 1, height - 1, 1);
      put(*context, bits, p.x, p.y, 0);
      const uint32_t row[4] = {0, 0, 0, 0};
      context->putRow(p.y, p.x, 1, row);
    }
    const uint32_t row[4] = {0, 0, 0, 0};
    context->putRow(0, INT32_MAX - 1, 4, row);
    context->putRow(0, INT32_MIN, 4, row);
    context->putRow(0, -4, 4, row);
    context->putRow(0, width, 4, row);
    context->putRow(0, 0, -1, row);
    context->putRow(0, 0, 4, nullptr);
    EXPECT_EQ(read_all(*image), std::vector<uint32_t>(width * height, 1u));
  }
}

TEST(ImageContext, PutRowStoresWhatPutsOfEachPixelStore) {
  struct Row_Case {
    int32_t bits;
    uint32_t colours;  // distinct values written
  };
  const Row_Case cases[] = {{1, 2},   {8, 1},  {8, 2},  {8, 5},   {8, 15},  {8, 17},
                            {8, 256}, {32, 1}, {32, 3}, {32, 15}, {32, 16}, {32, 5000}};
  // Runs that start and end on tile edges, inside tiles, and outside the image on either side.
  struct Run {
    int32_t x, y, count;
  };
  const Run edge_runs[] = {{0, 0, 32},  {31, 1, 1},   {31, 2, 2},      {32, 3, 32}, {-5, 4, 5},
                           {-5, 5, 6},  {-40, 6, 80}, {76, 7, 1},      {76, 8, 40}, {77, 9, 3},
                           {0, -1, 77}, {0, 45, 77},  {-100, 10, 300}, {64, 44, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.colours << " colours");
    auto rows = make_image(width, height, c.bits, 3);
    auto pixels = make_image(width, height, c.bits, 3);
    auto row_context = rows->createContext(1, 4);
    auto pixel_context = pixels->createContext(1, 4);
    std::mt19937 random(static_cast<uint32_t>(c.bits) * 7u + c.colours);
    std::uniform_int_distribution<uint32_t> any_colour(0, c.colours - 1);
    const uint32_t mask = c.bits == 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1u;
    const auto colour = [&] { return (any_colour(random) * 0x9E3779B1u + 1u) & mask; };
    const auto write_run = [&](const Run& run, bool runs_of_one) {
      std::vector<uint32_t> values(static_cast<size_t>(run.count));
      const uint32_t one = colour();
      for (auto& v : values) {
        v = runs_of_one ? one : colour();
      }
      row_context->putRow(run.y, run.x, run.count, row_data(values, c.bits).data());
      for (int32_t i = 0; i < run.count; ++i) {
        put(*pixel_context, c.bits, run.x + i, run.y, values[static_cast<size_t>(i)]);
      }
    };
    for (const auto& run : edge_runs) {
      write_run(run, false);
    }
    std::uniform_int_distribution<int32_t> any_x(-20, width + 5);
    std::uniform_int_distribution<int32_t> any_y(0, height - 1);
    std::uniform_int_distribution<int32_t> any_count(1, 70);
    for (int k = 0; k < 400; ++k) {
      write_run({any_x(random), any_y(random), any_count(random)}, k % 3 == 0);
      // Single pixels in between, through the same context, so that runs meet tiles whose
      // storage the context has at hand.
      const int32_t x = any_x(random);
      const int32_t y = any_y(random);
      const uint32_t value = colour();
      put(*row_context, c.bits, x, y, value);
      put(*pixel_context, c.bits, x, y, value);
    }
    EXPECT_EQ(read_all(*rows), read_all(*pixels));
    // With the clear value, few colours fit every tile in a palette.
    if (c.bits > 1 && c.colours < 16) {
      EXPECT_EQ(rows->statistics().fullTiles, 0u);
    }
  }
}

// A run is stored as one colour only when every pixel is: one other pixel anywhere, in the part
// looked at a vector at a time or past it, on either side of a tile edge, must be kept. The row
// data starts one byte past an aligned address, as a caller's buffer may.
TEST(ImageContext, PutRowKeepsTheOnePixelThatDiffersInARun) {
  for (const int32_t bits : {8, 32}) {
    for (const int32_t count : {2, 5, 17, 33, 70}) {
      for (int32_t odd = 0; odd < count; ++odd) {
        SCOPED_TRACE(testing::Message() << bits << " bits, " << count << " pixels, pixel " << odd);
        auto image = make_image(width, 2, bits, 3);
        std::vector<uint32_t> values(static_cast<size_t>(count), 9);
        values[static_cast<size_t>(odd)] = 200;
        const auto data = row_data(values, bits);
        std::vector<uint8_t> shifted(data.size() + 1);
        std::copy(data.begin(), data.end(), shifted.begin() + 1);
        image->createContext(1, 4)->putRow(1, 5, count, shifted.data() + 1);
        std::vector<uint32_t> expected(width * 2, 3u);
        std::copy(values.begin(), values.end(), expected.begin() + width + 5);
        EXPECT_EQ(read_all(*image), expected);
      }
    }
  }
}

TEST(ImageContext, PutRowKeepsPaletteTilesBesideAndBelowFullTiles) {
  // Distinct colours each 32 x 32 tile gets, in rows of four tiles. Tiles of few colours sit
  // right of and below the full ones, as in a scaled-up photograph with a busy patch. Rows not
  // yet written take no palette entry, so a tile of 16 colours written from the top never needs
  // more than a palette, and the tile of one colour ends up uniform.
  constexpr uint32_t tile_colours[3][4] = {{1024, 15, 4, 1}, {2, 1024, 16, 3}, {9, 15, 17, 2}};
  constexpr int32_t across = 4 * 32;
  constexpr int32_t down = 3 * 32;
  // Tiles keep their colours apart, in 8 bits too (at most 20 colours but in the full tiles).
  const auto colour = [&](int32_t x, int32_t y, int32_t bits) {
    const uint32_t k = tile_colours[y / 32][x / 32];
    const auto tile = static_cast<uint32_t>((y / 32) * 4 + x / 32);
    const uint32_t own = static_cast<uint32_t>(x * 7 + y * 13) % k;
    return bits == 32 ? 0x10000u * (tile + 1) + own : (20u * tile + own + 1) & 0xFFu;
  };
  for (const int32_t bits : {8, 32}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    auto image = make_image(across, down, bits);
    auto context = image->createContext(1, 4);
    std::vector<uint32_t> expected;
    for (int32_t y = 0; y < down; ++y) {
      std::vector<uint32_t> values;
      for (int32_t x = 0; x < across; ++x) {
        values.push_back(colour(x, y, bits));
      }
      context->putRow(y, 0, across, row_data(values, bits).data());
      expected.insert(expected.end(), values.begin(), values.end());
    }
    EXPECT_EQ(read_all(*image), expected);
    const auto stats = image->statistics();
    EXPECT_EQ(stats.fullTiles, 3u);
    EXPECT_EQ(stats.paletteTiles, 8u);
    EXPECT_EQ(stats.uniformTiles, 1u);
    // The context's hold on a tile that went back to a palette is gone: a write lands.
    put(*context, bits, 70, 40, 0xFEu);
    expected[40 * across + 70] = 0xFEu;
    EXPECT_EQ(read_all(*image), expected);
  }
}

TEST(ImageContext, PutRowWritesOnlyThePartInsideTheImage) {
  auto image = make_image(6, 1, 8);
  auto context = image->createContext(1, 4);
  const uint8_t data[] = {10, 11, 12, 13, 14};
  context->putRow(0, -2, 5, data);  // columns -2 .. 2
  context->putRow(0, 4, 5, data);   // columns 4 .. 8
  EXPECT_EQ(read_all(*image), (std::vector<uint32_t>{12, 13, 14, 0, 10, 11}));
}

}  // namespace

TEST(ImageContext, RunsRepeatedRowsAndOverwritesMatchADensePage) {
  struct Case {
    int32_t bits;
    uint32_t colours;
  };
  // Few colours keep tiles in palettes, 17 and more take some to full depth and back.
  const Case cases[] = {{1, 2}, {8, 2}, {8, 6}, {8, 17}, {32, 3}, {32, 12}, {32, 40}, {32, 5000}};
  constexpr int32_t w = 150;
  constexpr int32_t h = 110;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.colours << " colours");
    std::mt19937 random(static_cast<uint32_t>(c.bits) * 131u + c.colours);
    const uint32_t mask = c.bits == 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1u;
    std::uniform_int_distribution<uint32_t> any_colour(0, c.colours - 1);
    const auto colour = [&] { return (any_colour(random) * 0x9E3779B1u + 1u) & mask; };
    const auto any = [&random](int32_t low, int32_t high) {
      return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    const uint32_t clear = colour();
    auto image = make_image(w, h, c.bits, clear);
    auto context = image->createContext(1, 4);
    Dense_Page page{w, h, std::vector<uint32_t>(w * h, clear)};
    const auto put_row = [&](int32_t y, int32_t x, const std::vector<uint32_t>& values) {
      context->putRow(y, x, static_cast<int32_t>(values.size()), row_data(values, c.bits).data());
      for (size_t i = 0; i < values.size(); ++i) {
        page.put(x + static_cast<int32_t>(i), y, values[i]);
      }
    };
    // A row of a scaled-up image: runs of one colour of a few pixels to a few tiles.
    const auto scaled_row = [&](int32_t count, int32_t scale) {
      std::vector<uint32_t> values;
      while (static_cast<int32_t>(values.size()) < count) {
        values.insert(values.end(), static_cast<size_t>(scale), colour());
      }
      values.resize(static_cast<size_t>(count));
      return values;
    };
    for (int step = 0; step < 700; ++step) {
      switch (any(0, 12)) {
        case 0: {  // a rectangle of one colour, often whole tiles
          const int32_t x = any(-10, w - 1);
          const int32_t y = any(-10, h - 1);
          const std::vector<uint32_t> values(static_cast<size_t>(any(1, 100)), colour());
          for (int32_t r = y; r < y + any(1, 70); ++r) {
            if (r >= 0 && r < h) {
              put_row(r, x, values);
            }
          }
          break;
        }
        case 1: {  // a band of an image scaled up, each row repeated
          const int32_t x = any(-5, w - 20);
          const int32_t count = any(1, w + 10);
          const int32_t scale = any(1, 14);
          int32_t y = any(0, h - 1);
          for (int32_t band = 0; band < 6 && y < h; ++band) {
            const auto values = scaled_row(count, scale);
            for (int32_t k = 0; k < scale && y < h; ++k, ++y) {
              put_row(y, x, values);
            }
          }
          break;
        }
        case 2:
        case 3: {  // a short run of one colour: a line's span
          put_row(any(0, h - 1), any(-3, w - 1),
                  std::vector<uint32_t>(static_cast<size_t>(any(1, 40)), colour()));
          break;
        }
        case 4: {  // a run of many colours
          std::vector<uint32_t> values(static_cast<size_t>(any(1, 90)));
          for (auto& v : values) {
            v = colour();
          }
          put_row(any(0, h - 1), any(-3, w - 1), values);
          break;
        }
        case 5:
        case 6: {  // single pixels, so that runs meet tiles the context has at hand
          const int32_t x = any(0, w - 1);
          const int32_t y = any(0, h - 1);
          for (int32_t k = 0; k < any(1, 20); ++k) {
            const uint32_t value = k % 4 == 3 ? colour() : page.pixels[static_cast<size_t>(y * w)];
            put(*context, c.bits, std::min(w - 1, x + k), y, value);
            page.put(std::min(w - 1, x + k), y, value);
          }
          break;
        }
        case 10: {  // a steep line, by runs or pixel by pixel: many rows into a tile's slots
          const int32_t y = any(0, h - 1);
          const int32_t thick = any(1, 12);
          const int32_t step_x = any(-3, 3);
          const uint32_t value = colour();
          const bool by_pixel = any(0, 1) == 0;
          int32_t x = any(0, w - 1);
          for (int32_t r = y; r < std::min(h, y + any(1, 80)); ++r, x += any(0, 2) * step_x / 2) {
            if (by_pixel) {
              for (int32_t k = 0; k < thick; ++k) {
                put(*context, c.bits, std::clamp(x + k, 0, w - 1), r, value);
                page.put(std::clamp(x + k, 0, w - 1), r, value);
              }
            } else {
              put_row(r, x, std::vector<uint32_t>(static_cast<size_t>(thick), value));
            }
          }
          break;
        }
        case 12: {  // a diagonal band: a different row each, up to every slot a tile has
          const int32_t y = any(0, h - 1);
          const int32_t x = any(-10, w - 1);
          const int32_t thick = any(1, 20);
          const uint32_t value = colour();
          for (int32_t r = 0; r < 40 && y + r < h; ++r) {
            put_row(y + r, x + r, std::vector<uint32_t>(static_cast<size_t>(thick), value));
          }
          break;
        }
        case 11: {  // a row given again below, after a pixel or a run changed the first
          const int32_t x = any(-5, w - 20);
          const int32_t y = any(0, h - 2);
          const auto values = scaled_row(any(32, w + 10), any(1, 14));
          put_row(y, x, values);
          if (any(0, 1) == 0) {
            const int32_t at = any(0, w - 1);
            const uint32_t value = colour();
            put(*context, c.bits, at, y, value);
            page.put(at, y, value);
          } else {
            put_row(y, any(0, w - 1), {colour()});
          }
          put_row(y + 1, x, values);
          break;
        }
        case 7:
        case 8: {  // a read of a rectangle between writes
          const int32_t x = any(0, w - 1);
          const int32_t y = any(0, h - 1);
          const int32_t rw = any(1, w - x);
          const int32_t rh = any(1, h - y);
          ASSERT_EQ(test_support::read_rectangle(*image, x, y, rw, rh),
                    page.rectangle(x, y, rw, rh))
              << "step " << step;
          break;
        }
        default:
          if (any(0, 20) == 0) {  // a new clear value, then a cleared page
            const uint32_t value = colour();
            const auto model = image->model().clone();
            Ovra::ImagePixel pixel(*model);
            pixel.setValue(value);
            image->setClearValue(pixel);
            image->clear();
            page.pixels.assign(page.pixels.size(), value);
          }
          break;
      }
    }
    ASSERT_TRUE(image->isValid());
    EXPECT_EQ(read_all(*image), page.pixels);
  }
}

TEST(ImageContext, StoresRepeatedRowsAndRowsOfOneColourOnce) {
  // A picture of 8 x 8 pixel blocks of 16 colours a tile, written a row at a time from the top:
  // each tile stores four different rows and no background colour.
  constexpr int32_t side = 256;
  auto image = make_image(side, side, 32, 0xFFFFFFu);
  auto context = image->createContext(1, 4);
  std::vector<uint32_t> expected;
  for (int32_t y = 0; y < side; ++y) {
    std::vector<uint32_t> values;
    for (int32_t x = 0; x < side; ++x) {
      values.push_back(static_cast<uint32_t>((x / 8) % 4 + 4 * ((y / 8) % 4)) + 1);
    }
    context->putRow(y, 0, side, values.data());
    expected.insert(expected.end(), values.begin(), values.end());
  }
  EXPECT_EQ(read_all(*image), expected);
  auto stats = image->statistics();
  EXPECT_EQ(stats.fullTiles, 0u);
  EXPECT_EQ(stats.paletteTiles, 64u);
  // 16 colours, 4 distinct rows of 4-bit indices and the row map: well under a quarter of the 512
  // bytes the indices of 32 rows would take.
  EXPECT_LE(stats.tileBytes, 64u * 176u);

  // A run of one colour over whole tiles, row after row, leaves them uniform.
  const std::vector<uint32_t> grey(side, 0x808080u);
  for (int32_t y = 32; y < 96; ++y) {
    context->putRow(y, 0, side, grey.data());
    std::copy(grey.begin(), grey.end(), expected.begin() + y * side);
  }
  EXPECT_EQ(read_all(*image), expected);
  stats = image->statistics();
  EXPECT_EQ(stats.uniformTiles, 16u);
  EXPECT_EQ(stats.paletteTiles, 48u);
}

TEST(ImageContext, KeepsRowsRepeatingTheRowAboveOnceWhenATileRunsOutOfSlots) {
  // A steep line's spans into every row of one tile, by runs and by pixels, moving every fourth
  // row: 8 different rows, each written as a row of its own.
  for (const bool by_pixel : {false, true}) {
    SCOPED_TRACE(by_pixel ? "pixels" : "runs");
    auto image = make_image(32, 32, 32, 0);
    auto context = image->createContext(1, 4);
    std::vector<uint32_t> expected(32 * 32, 0);
    for (int32_t y = 0; y < 32; ++y) {
      const int32_t x = 3 + 2 * (y / 4);
      const std::vector<uint32_t> span(9, 0xC0FFEEu);
      if (by_pixel) {
        for (int32_t k = 0; k < 9; ++k) {
          context->put32(x + k, y, 0xC0FFEEu);
        }
      } else {
        context->putRow(y, x, 9, span.data());
      }
      std::fill_n(expected.begin() + y * 32 + x, 9, 0xC0FFEEu);
    }
    EXPECT_EQ(read_all(*image), expected);
    const auto stats = image->statistics();
    EXPECT_EQ(stats.paletteTiles, 1u);
    // A slab of 1-bit indices with room for 16 rows at most (2 colours, map and slots), not 32.
    EXPECT_LE(stats.tileBytes, 112u);
  }
}

TEST(ImageContext, SpanIntoABackgroundRowOfAFullPaletteKeepsTheBackground) {
  // Whole rows of 16 colours into the top of a tile whose clear colour is none of them: the
  // palette is full and rows below stay in the background. A span of one of the 16 colours
  // into such a row must leave the rest of it in the clear colour.
  auto image = make_image(32, 32, 32, 0x00FFFFFFu);
  auto context = image->createContext(1, 4);
  std::vector<uint32_t> expected(32 * 32, 0x00FFFFFFu);
  std::vector<uint32_t> row(32);
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 32; ++x) {
      row[static_cast<size_t>(x)] = static_cast<uint32_t>((x + y) % 16) + 1;
    }
    context->putRow(y, 0, 32, row.data());
    std::copy(row.begin(), row.end(), expected.begin() + y * 32);
  }
  const std::vector<uint32_t> span(5, 3);
  context->putRow(20, 10, 5, span.data());
  std::fill_n(expected.begin() + 20 * 32 + 10, 5, 3u);
  context->put32(4, 25, 7);
  expected[25 * 32 + 4] = 7;
  EXPECT_EQ(read_all(*image), expected);
}
