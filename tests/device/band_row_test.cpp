/*
 * Tests how raster_get_band_row and Band_Row_Conversion turn rows of a Page_Image into band pixels
 * of four bytes whose fourth byte is always zero. Three kinds of page are covered: RGB held in
 * 32-bit words, 8-bit indexed and 1-bit. The helper convert opens a Page_Rows reader on the page
 * and asks for rows 0, 1, 2 and on until raster_get_band_row gives false, keeping a copy of the
 * band buffer for each row. rgb_rule states the RGB rule one pixel at a time. The width test holds
 * every vector width the processor offers to the plain reference conversion, and holds the
 * reference itself to rgb_rule and the bit rule.
 */
#include "device/band_row.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "device/page_image.h"

namespace {

using lindram::device::Band_Palette;
using lindram::device::Band_Row_Conversion;
using lindram::device::normalize_black_white;
using lindram::device::Page_Image;
using lindram::device::Page_Rows;
using lindram::device::raster_get_band_row;
namespace page = lindram::device::page;
using Pixel = std::array<uint8_t, 4>;

// The band pixel of an RGB page's word by the rules, a pixel at a time.
Pixel rgb_rule(uint32_t stored, bool grey) {
  // R is the low byte, G the next and B the third, and the top byte is dropped: 0x302010 gives r
  // 0x10, g 0x20, b 0x30, the sent pixel of that case.
  uint8_t r = stored & 0xFF;
  uint8_t g = (stored >> 8) & 0xFF;
  uint8_t b = (stored >> 16) & 0xFF;
  // The cases pin down what this does: stored 0,0,0 comes out white and 255,255,255 comes out
  // black. Both have equal channels, so the grey step below leaves them as they are.
  normalize_black_white(r, g, b);
  // Only pixels whose channels differ are weighted, so 0x0A0A0A stays 10,10,10. Pure red gives 30
  // * 255 / 100 = 76 by integer division, the 76,76,76 of the grey case.
  if (grey && !(r == g && g == b)) {
    r = g = b = static_cast<uint8_t>((30 * r + 59 * g + 11 * b) / 100);
  }
  return Pixel{r, g, b, 0};
}

// Converts every row of the page, as the band loop does, into band pixels.
std::vector<std::vector<Pixel>> convert(const Page_Image& image, int32_t depth, bool grey,
                                        int32_t pixel_count, const Band_Palette& palette = {}) {
  Page_Rows reader;
  // A reader that does not open records a failure but lets the loop run.
  EXPECT_EQ(reader.open(*page::image(image)), Page_Rows::Opened::yes);
  std::vector<std::vector<Pixel>> rows;
  // One buffer is reused for every row; push_back copies it, so each kept row is a snapshot and is
  // not overwritten by the next call.
  std::vector<Pixel> band(static_cast<std::size_t>(pixel_count));
  // There is no upper bound: only a false from raster_get_band_row ends the loop, and the last
  // test shows that comes once the page's rows run out.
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
    // Nine pixels: rows are converted eight at a time and the rest one by one.
    Page_Image image;
    page::create(image, 9, 1, 3, 0, 3);
    // Pixel 8 is the ninth, the one left over after the group of eight, and pixel 6 lies inside
    // that group, so both paths are checked.
    for (const int x : {1, 6, 8}) page::put32(image, x, 0, c.stored);
    page::put32(image, 2, 0, 0xFF000000u | c.stored);  // the fourth byte is not looked at
    const auto rows = convert(image, 24, c.grey, 9);
    ASSERT_EQ(rows.size(), 1u);
    for (const int x : {1, 2, 6, 8}) EXPECT_EQ(rows[0][static_cast<std::size_t>(x)], c.sent) << x;
    // The pixels not written hold the stored 0 and must come out white, which shows a converted
    // pixel does not spill into its neighbours.
    EXPECT_EQ(rows[0][0], (Pixel{255, 255, 255, 0})) << "a cleared neighbour";
    EXPECT_EQ(rows[0][7], (Pixel{255, 255, 255, 0}));
  }
}

TEST(BandRow, IndexedPagesTakeTheColourLookup) {
  Band_Palette palette{};
  palette[0] = {255, 255, 255};
  palette[7] = {1, 2, 3};
  // The page's own colour table is all zeros, yet the expected pixels follow the Band_Palette
  // argument, so the colours come from the palette passed in.
  const std::array<uint32_t, 256> colours{};
  Page_Image image;
  page::create_indexed(image, 2, 2, colours.data());
  page::put8(image, 1, 1, 7);
  const auto rows = convert(image, 8, false, 2, palette);
  ASSERT_EQ(rows.size(), 2u);
  // Pixel (0,0) was never written, so it holds index 0 and takes palette entry 0, white.
  EXPECT_EQ(rows[0][0], (Pixel{255, 255, 255, 0}));
  EXPECT_EQ(rows[1][1], (Pixel{1, 2, 3, 0}));
}

TEST(BandRow, BitonalPagesRunFromTheTopBitOfEachByte) {
  Page_Image image;
  page::create(image, 40, 1, 0, 0, 3);
  // 40 pixels fill five bytes. Pixel 0 is the top bit of byte 0, and pixel 33 is the second bit
  // from the top of byte 4 (33 = 4 * 8 + 1).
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
  // A fixed seed makes the random pixels the same on every run, so a failure repeats.
  std::mt19937 random(7);
  for (const bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "colour");
    Page_Image image;
    page::create(image, width, 1, 3, 0, 3);
    std::vector<uint32_t> stored(width);
    for (int x = 0; x < width; ++x) {
      // The picks are cleared, drawn black, an equal-channel grey, a random colour, and a random
      // word with the top byte set, which must be ignored.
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

TEST(BandRow, EveryWidthConvertsAsTheReferenceDoes) {
  // Rows of every length up to three vectors of eight pixels and one, which reach each way a
  // row ends, starting at a few places of the source row: each width the processor has against
  // the plain reference, the reference against the rules, with guard pixels past the end.
  using Vectors = Band_Row_Conversion::Vectors;
  using Convert = void (Band_Row_Conversion::*)(const uint8_t*, int32_t, uint8_t*) const;
  const Band_Row_Conversion reference(Vectors::none);
  ASSERT_EQ(reference.vectors(), Vectors::none);
  std::mt19937 random(29);
  // Counts run from 0 to 25, three vectors of eight and one more. The offsets shift the source
  // away from the start of its buffer.
  for (int32_t count = 0; count <= 3 * 8 + 1; ++count) {
    for (const int32_t offset : {0, 1, 5}) {
      SCOPED_TRACE(testing::Message() << count << " pixels from pixel " << offset);
      std::vector<uint32_t> words(static_cast<std::size_t>(offset + count));
      for (uint32_t& word : words) {
        const uint32_t picks[] = {0,
                                  0xFFFFFF,
                                  0x505050,
                                  0xFFFFFFu & static_cast<uint32_t>(random()),
                                  static_cast<uint32_t>(random()),
                                  0xFF000000u};
        word = picks[random() % 6];
      }
      // One byte per started group of eight pixels: 9 pixels need (9 + 7) / 8 = 2 bytes. The
      // offset moves the bit source by whole bytes.
      std::vector<uint8_t> bytes(static_cast<std::size_t>(offset + (count + 7) / 8));
      for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
      const auto* rgb = reinterpret_cast<const uint8_t*>(words.data() + offset);
      const uint8_t* bits = bytes.data() + offset;
      const auto rules = [&](int which) {
        std::vector<Pixel> out;
        for (int32_t i = 0; i < count; ++i) {
          const uint32_t stored = words[static_cast<std::size_t>(offset + i)];
          // Bit i sits in byte i >> 3, counted from the top bit: i = 9 is byte 1 shifted right by
          // 6.
          const bool set = (bits[i >> 3] >> (7 - (i & 7))) & 1;
          out.push_back(which == 2 ? (set ? Pixel{0, 0, 0, 0} : Pixel{255, 255, 255, 0})
                                   : rgb_rule(stored, which == 1));
        }
        // The expected row ends with one guard pixel of 0xA5 bytes, the value run fills its buffer
        // with. A conversion that writes past count pixels changes it and fails.
        out.push_back(Pixel{0xA5, 0xA5, 0xA5, 0xA5});
        return out;
      };
      struct Kernel {
        const char* name;
        Convert convert;
        const uint8_t* source;
      };
      // The order of these kernels matches the index which takes in rules: 0 colour, 1 grey, 2
      // bits.
      const Kernel kernels[] = {{"rgb", &Band_Row_Conversion::rgb, rgb},
                                {"grey", &Band_Row_Conversion::rgb_grey, rgb},
                                {"bits", &Band_Row_Conversion::bits, bits}};
      for (int which = 0; which < 3; ++which) {
        const auto& [name, convert, source] = kernels[which];
        SCOPED_TRACE(name);
        const auto run = [&](const Band_Row_Conversion& conversion) {
          std::vector<Pixel> out(static_cast<std::size_t>(count) + 1,
                                 Pixel{0xA5, 0xA5, 0xA5, 0xA5});
          (conversion.*convert)(source, count, out.front().data());
          return out;
        };
        const std::vector<Pixel> plain = run(reference);
        ASSERT_EQ(plain, rules(which)) << "the reference";
        for (const auto vectors : {Vectors::none, Vectors::sse2, Vectors::avx2}) {
          const Band_Row_Conversion conversion(vectors);
          // A Band_Row_Conversion asked for a width the processor lacks reports another width
          // through vectors(), and that width is skipped.
          if (conversion.vectors() != vectors) {
            continue;  // the processor lacks them
          }
          ASSERT_EQ(run(conversion), plain) << "width " << static_cast<int>(vectors);
        }
      }
    }
  }
}

TEST(BandRow, GivesFalseOnceTheReaderHasNoRowLeft) {
  Page_Image image;
  page::create(image, 4, 3, 3, 0, 3);
  // A page of three rows gives exactly three rows: the call for row 3 is the first to give false.
  EXPECT_EQ(convert(image, 24, false, 4).size(), 3u);
}

}  // namespace
