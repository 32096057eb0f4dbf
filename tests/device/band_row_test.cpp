#include "device/band_row.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "device/page_image.h"

namespace {

using lindram::device::Page_Image;
using lindram::device::Page_Rows;
namespace page = lindram::device::page;
using Pixel = std::array<uint8_t, 4>;

// Converts every row of the page, as the band loop does, into band pixels.
std::vector<std::vector<Pixel>> convert(const Page_Image& image, int32_t depth, bool grey,
                                        int32_t pixel_count, const Band_Palette& palette = {}) {
  Page_Rows reader;
  EXPECT_EQ(reader.open(*page::image(image)), Page_Rows::Opened::yes);
  std::vector<std::vector<Pixel>> rows;
  std::vector<Pixel> band(static_cast<std::size_t>(pixel_count));
  for (int32_t r = 0;; ++r) {
    if (!raster_get_band_row(reader, depth, grey, r, pixel_count, band.front().data(), palette)) {
      break;
    }
    rows.push_back(band);
  }
  return rows;
}

TEST(BandRow, RgbPagesSwapBlackAndWhiteBack) {
  struct Case {
    uint32_t stored;  // R in the low byte
    bool grey;
    Pixel sent;
  };
  const Case cases[] = {
      {0x000000, false, {255, 255, 255, 0}},  // cleared
      {0xFFFFFF, false, {0, 0, 0, 0}},        // drawn black
      {0x0000FF, false, {255, 0, 0, 0}},     {0x302010, false, {0x10, 0x20, 0x30, 0}},
      {0x0000FF, true, {76, 76, 76, 0}},     {0x0A0A0A, true, {10, 10, 10, 0}},
      {0x000000, true, {255, 255, 255, 0}},  {0xFFFFFF, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.stored << (c.grey ? " grey" : ""));
    // Nine pixels: rows are converted four at a time and the rest one by one.
    Page_Image image;
    page::create(image, 9, 1, 3, 0, 3);
    for (const int x : {1, 6, 8}) page::put32(image, x, 0, c.stored);
    page::put32(image, 2, 0, 0xFF000000u | c.stored);  // the fourth byte is not looked at
    const auto rows = convert(image, 24, c.grey, 9);
    ASSERT_EQ(rows.size(), 1u);
    for (const int x : {1, 2, 6, 8}) EXPECT_EQ(rows[0][static_cast<std::size_t>(x)], c.sent) << x;
    EXPECT_EQ(rows[0][0], (Pixel{255, 255, 255, 0})) << "a cleared neighbour";
    EXPECT_EQ(rows[0][7], (Pixel{255, 255, 255, 0}));
  }
}

TEST(BandRow, IndexedPagesTakeTheColourLookup) {
  Band_Palette palette{};
  palette[0] = {255, 255, 255};
  palette[7] = {1, 2, 3};
  const std::array<uint32_t, 256> colours{};
  Page_Image image;
  page::create_indexed(image, 2, 2, colours.data());
  page::put8(image, 1, 1, 7);
  const auto rows = convert(image, 8, false, 2, palette);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], (Pixel{255, 255, 255, 0}));
  EXPECT_EQ(rows[1][1], (Pixel{1, 2, 3, 0}));
}

TEST(BandRow, BitonalPagesRunFromTheTopBitOfEachByte) {
  Page_Image image;
  page::create(image, 40, 1, 0, 0, 3);
  page::put1(image, 0, 0, 1);
  page::put1(image, 33, 0, 1);
  const auto rows = convert(image, 1, false, 40);
  ASSERT_EQ(rows.size(), 1u);
  for (int x = 0; x < 40; ++x) {
    const bool black = x == 0 || x == 33;
    EXPECT_EQ(rows[0][static_cast<std::size_t>(x)],
              (black ? Pixel{0, 0, 0, 0} : Pixel{255, 255, 255, 0}))
        << x;
  }
}

TEST(BandRow, LongRowsGiveEveryPixelAsTheRulesSay) {
  // Rows are converted several pixels at a time; 37 pixels of random colours (and black, white
  // and greys among them) hold every pixel to the rules, whatever its place.
  constexpr int width = 37;
  std::mt19937 random(7);
  const auto rgb_rule = [](uint32_t stored, bool grey) {
    uint8_t r = stored & 0xFF;
    uint8_t g = (stored >> 8) & 0xFF;
    uint8_t b = (stored >> 16) & 0xFF;
    normalize_black_white(r, g, b);
    if (grey && !(r == g && g == b))
      r = g = b = static_cast<uint8_t>((30 * r + 59 * g + 11 * b) / 100);
    return Pixel{r, g, b, 0};
  };
  for (const bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "colour");
    Page_Image image;
    page::create(image, width, 1, 3, 0, 3);
    std::vector<uint32_t> stored(width);
    for (int x = 0; x < width; ++x) {
      const uint32_t picks[] = {0, 0xFFFFFF, 0x505050, 0xFFFFFFu & static_cast<uint32_t>(random()),
                                0xFF000000u | static_cast<uint32_t>(random())};
      stored[static_cast<std::size_t>(x)] = picks[random() % 5];
      page::put32(image, x, 0, stored[static_cast<std::size_t>(x)]);
    }
    const auto rows = convert(image, 24, grey, width);
    ASSERT_EQ(rows.size(), 1u);
    for (int x = 0; x < width; ++x) {
      EXPECT_EQ(rows[0][static_cast<std::size_t>(x)],
                rgb_rule(stored[static_cast<std::size_t>(x)], grey))
          << x;
    }
  }

  Band_Palette palette{};
  for (auto& colour : palette) colour = {uint8_t(random()), uint8_t(random()), uint8_t(random())};
  const std::array<uint32_t, 256> colours{};
  Page_Image indexed;
  page::create_indexed(indexed, width, 1, colours.data());
  std::vector<uint8_t> indexes(width);
  for (int x = 0; x < width; ++x) {
    indexes[static_cast<std::size_t>(x)] = static_cast<uint8_t>(random());
    page::put8(indexed, x, 0, indexes[static_cast<std::size_t>(x)]);
  }
  const auto indexed_rows = convert(indexed, 8, false, width, palette);
  ASSERT_EQ(indexed_rows.size(), 1u);
  for (int x = 0; x < width; ++x) {
    const auto& c = palette[indexes[static_cast<std::size_t>(x)]];
    EXPECT_EQ(indexed_rows[0][static_cast<std::size_t>(x)], (Pixel{c[0], c[1], c[2], 0})) << x;
  }

  Page_Image bitonal;
  page::create(bitonal, width, 1, 0, 0, 3);
  std::vector<bool> set(width);
  for (int x = 0; x < width; ++x) {
    set[static_cast<std::size_t>(x)] = random() % 2 == 0;
    if (set[static_cast<std::size_t>(x)]) page::put1(bitonal, x, 0, 1);
  }
  const auto bit_rows = convert(bitonal, 1, false, width);
  ASSERT_EQ(bit_rows.size(), 1u);
  for (int x = 0; x < width; ++x) {
    EXPECT_EQ(bit_rows[0][static_cast<std::size_t>(x)],
              (set[static_cast<std::size_t>(x)] ? Pixel{0, 0, 0, 0} : Pixel{255, 255, 255, 0}))
        << x;
  }
}

TEST(BandRow, GivesFalseOnceTheReaderHasNoRowLeft) {
  Page_Image image;
  page::create(image, 4, 3, 3, 0, 3);
  EXPECT_EQ(convert(image, 24, false, 4).size(), 3u);
}

}  // namespace
