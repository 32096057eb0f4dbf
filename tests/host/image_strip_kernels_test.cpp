// The strips' loops over a row's pixels, written with vectors, against their plain references on
// every width from none to 64 pixels, started at every place within a vector.
#include "host/image_strip_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

namespace lindram::host::strip_kernels {
namespace {

constexpr size_t widest = 64;
constexpr uint8_t untouched = 0xA5;

// Colours whose alphas sit on both sides of opaque and at its ends, and whose colour bytes are
// at their ends or anything, in every pairing, in every lane of a vector as the row goes on.
std::vector<uint32_t> mixed_colours(size_t count, uint32_t seed) {
  std::mt19937 engine(seed);
  const auto random = [&] { return static_cast<uint32_t>(engine()); };
  const uint32_t alphas[] = {0x00, 0x7F, 0x80, 0xFF, 0x01, 0xFE};
  std::vector<uint32_t> colours(count);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t alpha = i % 7 < 6 ? alphas[i % 7] : random() >> 24;
    const uint32_t rgb = i % 3 == 0 ? 0u : i % 3 == 1 ? 0x00FFFFFFu : random() & 0x00FFFFFFu;
    colours[i] = alpha << 24 | rgb;
  }
  return colours;
}

TEST(ImageStripKernels, RendererPixelsFollowTheRule) {
  struct Case {
    uint32_t colour;  // R in the low byte
    bool keep_alpha;
    uint8_t out[4];
  };
  const Case cases[] = {
      {pack_rgba(0x11, 0x22, 0x33, 0x80), true, {0x33, 0x22, 0x11, 0xFF}},
      {pack_rgba(0x11, 0x22, 0x33, 0x7F), true, {0x33, 0x22, 0x11, 0x00}},
      {pack_rgba(0x11, 0x22, 0x33, 0x00), false, {0x33, 0x22, 0x11, 0xFF}},
      {pack_rgba(0xFF, 0x00, 0x80, 0xFF), false, {0x80, 0x00, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    uint8_t out[4] = {};
    to_renderer_pixels_plain(&c.colour, 1, c.keep_alpha, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(c.out, c.out + 4))
        << std::hex << c.colour << " keep alpha " << c.keep_alpha;
  }
}

// Each output the same to the byte, and nothing written before the first pixel or after the last.
TEST(ImageStripKernels, RendererPixelsAsTheReferenceAtEveryWidthAndStart) {
  const std::vector<uint32_t> colours = mixed_colours(widest + 2 * lane_count, 1);
  for (const bool keep_alpha : {true, false}) {
    for (size_t start = 0; start < lane_count; ++start) {
      for (size_t width = 0; width <= widest; ++width) {
        SCOPED_TRACE(testing::Message()
                     << "keep alpha " << keep_alpha << ", start " << start << ", width " << width);
        std::vector<uint8_t> vector_out(4 * (widest + 2 * lane_count), untouched);
        std::vector<uint8_t> plain_out = vector_out;
        to_renderer_pixels(colours.data() + start, width, keep_alpha,
                           vector_out.data() + 4 * start);
        to_renderer_pixels_plain(colours.data() + start, width, keep_alpha,
                                 plain_out.data() + 4 * start);
        EXPECT_EQ(vector_out, plain_out);
        for (size_t k = 0; k < plain_out.size(); ++k) {
          if (k < 4 * start || k >= 4 * (start + width)) {
            ASSERT_EQ(plain_out[k], untouched) << k;
          }
        }
      }
    }
  }
}

// Opaque rows, then one pixel at every place just below opaque, in each lane of a vector and in
// the tail.
TEST(ImageStripKernels, AllOpaqueAsTheReferenceAtEveryWidthStartAndPlace) {
  std::mt19937 engine(2);
  const auto random = [&] { return static_cast<uint32_t>(engine()); };
  std::vector<uint32_t> colours(widest + lane_count);
  for (uint32_t& c : colours) c = (0x80u + random() % 0x80u) << 24 | (random() & 0x00FFFFFFu);
  for (size_t start = 0; start < lane_count; ++start) {
    for (size_t width = 0; width <= widest; ++width) {
      SCOPED_TRACE(testing::Message() << "start " << start << ", width " << width);
      uint32_t* const row = colours.data() + start;
      EXPECT_TRUE(all_opaque(row, width));
      EXPECT_TRUE(all_opaque_plain(row, width));
      for (size_t place = 0; place < width; ++place) {
        for (const uint32_t alpha : {0x7Fu, 0x00u}) {
          const uint32_t kept = row[place];
          row[place] = alpha << 24 | (kept & 0x00FFFFFFu);
          EXPECT_FALSE(all_opaque(row, width)) << "place " << place << ", alpha " << alpha;
          EXPECT_FALSE(all_opaque_plain(row, width)) << "place " << place << ", alpha " << alpha;
          row[place] = kept;
        }
      }
    }
  }
}

// Runs of one length throughout, and a first run of every length within two vectors followed by
// runs of mixed lengths, so that runs start and end at every place within a vector; the last run
// is cut at the row's end.
std::vector<std::vector<Row_Sampler::Run>> run_layouts(size_t width) {
  std::vector<std::vector<int32_t>> counts;
  for (const int32_t length : {1, 2, 3, 4, 5, 7, 8, 13, 64}) {
    counts.push_back(std::vector<int32_t>(width, length));
  }
  constexpr int32_t mixed[] = {1, 5, 2, 6, 3, 7, 4, 9};
  for (int32_t first = 1; first <= static_cast<int32_t>(2 * lane_count + 1); ++first) {
    std::vector<int32_t> layout{first};
    for (size_t k = 0; k < width; ++k) layout.push_back(mixed[k % std::size(mixed)]);
    counts.push_back(layout);
  }
  std::vector<std::vector<Row_Sampler::Run>> layouts;
  for (const std::vector<int32_t>& lengths : counts) {
    std::vector<Row_Sampler::Run> runs;
    auto at = static_cast<int32_t>(0);
    for (size_t k = 0; at < static_cast<int32_t>(width); ++k) {
      const int32_t count = std::min(lengths[k], static_cast<int32_t>(width) - at);
      runs.push_back({at, count});
      at += count;
    }
    layouts.push_back(runs);
  }
  return layouts;
}

TEST(ImageStripKernels, ExpandRunsAsTheReferenceAtEveryWidthStartAndLayout) {
  for (size_t start = 0; start < lane_count; ++start) {
    for (size_t width = 0; width <= widest; ++width) {
      for (const std::vector<Row_Sampler::Run>& runs : run_layouts(width)) {
        SCOPED_TRACE(testing::Message()
                     << "start " << start << ", width " << width << ", " << runs.size()
                     << " runs, the first " << (runs.empty() ? 0 : runs[0].count));
        std::vector<uint32_t> values(runs.size());
        for (size_t r = 0; r < runs.size(); ++r) values[r] = 0x01020304u * (uint32_t(r) + 1);
        std::vector<uint8_t> vector_out(4 * (widest + 2 * lane_count), untouched);
        std::vector<uint8_t> plain_out = vector_out;
        expand_runs(values.data(), runs, width, vector_out.data() + 4 * start);
        expand_runs_plain(values.data(), runs, plain_out.data() + 4 * start);
        EXPECT_EQ(vector_out, plain_out);
        for (size_t r = 0; r < runs.size(); ++r) {
          for (int32_t k = 0; k < runs[r].count; ++k) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, plain_out.data() + 4 * (start + size_t(runs[r].column + k)), 4);
            ASSERT_EQ(pixel, values[r]) << "run " << r << ", pixel " << k;
          }
        }
        for (size_t k = 0; k < plain_out.size(); ++k) {
          if (k < 4 * start || k >= 4 * (start + width)) {
            ASSERT_EQ(plain_out[k], untouched) << k;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace lindram::host::strip_kernels
