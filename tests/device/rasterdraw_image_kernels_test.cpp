// The RGB rows action's loops over a row's pixels, written with vectors, against their plain
// references on every width from none to 64 pixels, started at every place within a vector.
#include "device/rasterdraw_image_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace lindram::device::draw {
namespace {

constexpr std::int32_t widest = 64;
constexpr std::int32_t lanes = 4;  // pixels in a vector
constexpr std::uint32_t untouched = 0xA5A5A5A5U;

// Page values (red in the low byte) of black, white, their nearest neighbours and other
// colours, under fourth bytes of every kind, the named ones `special` of the time.
std::vector<std::uint32_t> mixed_values(std::size_t count, std::uint32_t seed,
                                        const std::vector<std::uint32_t>& special) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> colours = {0x000000U, 0xFFFFFFU, 0x000001U, 0x010000U,
                                        0xFFFFFEU, 0xFEFFFFU, 0x808080U};
  colours.insert(colours.end(), special.begin(), special.end());
  std::vector<std::uint32_t> values(count);
  for (std::uint32_t& value : values) {
    const std::uint32_t colour =
        random() % 2 == 0 ? colours[random() % colours.size()] : random() & 0x00FFFFFFU;
    value = (random() & 0xFF000000U) | colour;
  }
  return values;
}

TEST(RasterdrawImageKernels, ConvertRowFollowsTheRule) {
  struct Case {
    std::uint8_t pixel[4];  // blue, green, red, fourth byte
    std::uint32_t page_value;
  };
  const Case cases[] = {
      {{0x33, 0x22, 0x11, 0x44}, 0x44332211U},
      {{0x00, 0x00, 0x00, 0xFF}, 0xFFFFFFFFU},  // black is stored white
      {{0xFF, 0xFF, 0xFF, 0x00}, 0x00000000U},  // and white black
      {{0x01, 0x00, 0x00, 0x00}, 0x00010000U},
      {{0xFF, 0xFF, 0xFE, 0x7F}, 0x7FFFFFFEU},
  };
  for (const Case& c : cases) {
    std::uint32_t out = 0;
    convert_row_plain(c.pixel, 1, &out);
    EXPECT_EQ(out, c.page_value) << std::hex << c.page_value;
  }
}

// Each output the same, and nothing written before the first pixel or after the last.
TEST(RasterdrawImageKernels, ConvertRowAsTheReferenceAtEveryWidthAndStart) {
  // Renderer pixels: the bytes of page values, which have black and white and their neighbours
  // in both byte orders.
  const std::vector<std::uint32_t> words = mixed_values(widest + 2 * lanes, 1, {});
  std::vector<std::uint8_t> pixels(4 * words.size());
  std::memcpy(pixels.data(), words.data(), pixels.size());
  for (std::int32_t start = 0; start < lanes; ++start) {
    for (std::int32_t width = 0; width <= widest; ++width) {
      SCOPED_TRACE(testing::Message() << "start " << start << ", width " << width);
      std::vector<std::uint32_t> vector_out(std::size_t{widest + 2 * lanes}, untouched);
      std::vector<std::uint32_t> plain_out = vector_out;
      convert_row(pixels.data() + 4 * start, width, vector_out.data() + start);
      convert_row_plain(pixels.data() + 4 * start, width, plain_out.data() + start);
      EXPECT_EQ(vector_out, plain_out);
      for (std::size_t k = 0; k < plain_out.size(); ++k) {
        const bool inside = k >= std::size_t(start) && k < std::size_t(start + width);
        if (!inside) {
          ASSERT_EQ(plain_out[k], untouched) << k;
        }
      }
    }
  }
}

using Row = Rgb_Substitution::Row;

TEST(RasterdrawImageKernels, SubstitutionFollowsTheRule) {
  const Row rows[] = {{0x112233U, 0x445566U}, {0x112233U, 0x778899U}, {0x000000U, 0x00FFFFFFU}};
  const Rgb_Substitution three(false, rows);
  EXPECT_EQ(three(0x7F112233U), 0x7F445566U)
      << "the first row that holds wins; the fourth byte stays";
  EXPECT_EQ(three(0x01000000U), 0x01FFFFFFU);
  EXPECT_EQ(three(0x80112234U), 0x80112234U) << "a colour no row names stays";
  const Rgb_Substitution to_black(true, rows);
  EXPECT_EQ(to_black(0x12345678U), 0x12FFFFFFU);
  EXPECT_EQ(Rgb_Substitution(false, {})(0x12345678U), 0x12345678U);
}

// Every kind of substitution: none, everything black, one row, and three of which two name one
// colour and one the page's black (stored white).
TEST(RasterdrawImageKernels, SubstitutionAsTheReferenceAtEveryWidthAndStart) {
  struct Case {
    const char* name;
    bool draw_to_black;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"none", false, {}},
      {"all to black", true, {{0x112233U, 0x445566U}}},
      {"one row", false, {{0x112233U, 0x445566U}}},
      {"three rows",
       false,
       {{0x112233U, 0x445566U}, {0x112233U, 0x778899U}, {0x000000U, 0x0000FFU}}},
  };
  for (const Case& c : cases) {
    const Rgb_Substitution substitution(c.draw_to_black, c.rows);
    std::vector<std::uint32_t> special;
    for (const Row& row : c.rows) special.push_back(row.compare);
    const std::vector<std::uint32_t> values = mixed_values(widest + 2 * lanes, 2, special);
    for (std::int32_t start = 0; start < lanes; ++start) {
      for (std::int32_t width = 0; width <= widest; ++width) {
        SCOPED_TRACE(testing::Message() << c.name << ", start " << start << ", width " << width);
        std::vector<std::uint32_t> vector_out = values;
        std::vector<std::uint32_t> plain_out = values;
        substitution.apply(vector_out.data() + start, width);
        substitution.apply_plain(plain_out.data() + start, width);
        EXPECT_EQ(vector_out, plain_out);
        for (std::size_t k = 0; k < values.size(); ++k) {
          const bool inside = k >= std::size_t(start) && k < std::size_t(start + width);
          ASSERT_EQ(plain_out[k], inside ? substitution(values[k]) : values[k]) << k;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lindram::device::draw
