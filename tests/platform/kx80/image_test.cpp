/*
 * Tests KX80 images of 1, 8 and 32 bits. Pixels are written through a context and read back with a
 * row reader or with read_all, which gives every pixel as a uint32 in row-major order. The tests
 * also cover clipping of writes outside the image and rejection of bad depths and rectangles.
 * Faults are forced with ScopedFault, which lasts for its scope. Contexts and readers that outlive
 * their image must do nothing. make adds a palette for 8-bit images, because create refuses that
 * depth.
 */
#include "platform/kx80/image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/kx80/fault.h"
#include "platform/kx80/image_context.h"
#include "platform/kx80/row_reader.h"
#include "tests/support/image_pixels.h"

namespace {

using test_support::read_all;

// Entry i is opaque grey with all three channels set to i; for example, i = 0x12 gives 0xFF121212.
std::array<uint32_t, 256> grey_palette() {
  std::array<uint32_t, 256> colours{};
  for (uint32_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | i * 0x010101u;
  return colours;
}

// An image of each depth, as the device makes them.
std::unique_ptr<KX80::Image> make(int32_t bits, int32_t width, int32_t height) {
  // An 8-bit image can only be made with a palette; create with 8 bits returns null, as a later
  // test shows.
  if (bits == 8) {
    const auto colours = grey_palette();
    return KX80::Image::createIndexed(width, height, colours.data());
  }
  return KX80::Image::create(width, height, bits);
}

TEST(KX80Image, EachDepthStartsClearedAndReadsBackWhatWasWritten) {
  struct Case {
    int32_t bits;
    uint32_t written;  // as handed to the writer
    uint32_t stored;   // as read back: cut to the depth
  };
  // One bit keeps the low bit (3 becomes 1), 8 bits keep the low byte (0x1234 becomes 0x34), and
  // 32 bits keep the whole word.
  const Case cases[] = {{1, 3, 1}, {8, 0x1234, 0x34}, {32, 0x80FF0102u, 0x80FF0102u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    auto image = make(c.bits, 70, 40);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isValid());
    EXPECT_EQ(image->bits(), c.bits);
    EXPECT_EQ(image->width(), 70);
    EXPECT_EQ(image->height(), 40);
    EXPECT_EQ(read_all(*image), std::vector<uint32_t>(70 * 40, 0));

    auto context = image->createContext();
    ASSERT_NE(context, nullptr);
    // A pixel in a tile of its own, and one on the last column and row.
    const auto put = [&](int32_t x, int32_t y) {
      switch (c.bits) {
        case 1: context->put1(x, y, c.written); break;
        case 8: context->put8(x, y, c.written); break;
        default: context->put32(x, y, c.written); break;
      }
    };
    put(33, 1);
    put(69, 39);
    std::vector<uint32_t> expected(70 * 40, 0);
    // The index is row times width plus column: 1 * 70 + 33 = 103, and 39 * 70 + 69 = 2799, the
    // last pixel.
    expected[1 * 70 + 33] = c.stored;
    expected[39 * 70 + 69] = c.stored;
    EXPECT_EQ(read_all(*image), expected);

    image->clear();
    EXPECT_EQ(read_all(*image), std::vector<uint32_t>(70 * 40, 0)) << "cleared";
  }
}

TEST(KX80Image, RowWritesStartAtTheirColumnOfTheirRow) {
  auto bitonal = make(1, 48, 3);
  auto indexed = make(8, 48, 3);
  auto rgb = make(32, 48, 3);
  const std::array<uint8_t, 2> bits{0xA0, 0x01};  // pixels 0, 2 and 15 of the run
  const std::array<uint8_t, 3> bytes{7, 8, 9};
  const std::array<uint32_t, 2> words{0x00112233u, 0x00445566u};
  // The arguments are row, starting column, pixel count and data. The run covers row 1, columns 30
  // to 45.
  bitonal->createContext()->putRow(1, 30, 16, bits.data());
  // Three bytes from column 45 end exactly at column 47, the last one.
  indexed->createContext()->putRow(2, 45, 3, bytes.data());
  rgb->createContext()->putRow(0, 40, 2, words.data());

  const auto bitonal_pixels = read_all(*bitonal);
  std::vector<uint32_t> expected(48 * 3, 0);
  // Bits are taken from the top bit down: 0xA0 sets run pixels 0 and 2, and 0x01 sets run pixel
  // 15. Adding the start column 30 gives columns 30, 32 and 45.
  for (const int x : {30, 32, 45}) expected[48 + static_cast<size_t>(x)] = 1;
  EXPECT_EQ(bitonal_pixels, expected);

  const auto indexed_pixels = read_all(*indexed);
  EXPECT_EQ(indexed_pixels[2 * 48 + 45], 7u);
  EXPECT_EQ(indexed_pixels[2 * 48 + 47], 9u);
  const auto rgb_pixels = read_all(*rgb);
  EXPECT_EQ(rgb_pixels[40], 0x00112233u);
  EXPECT_EQ(rgb_pixels[41], 0x00445566u);
  // Column 42 lies past the two-word run and stays cleared.
  EXPECT_EQ(rgb_pixels[42], 0u);
}

// The band conversion takes one-bit rows four bytes at a time, the first pixel in bit 7.
TEST(KX80Image, OneBitRowsArePackedFromTheTopBitAndPaddedToWords) {
  // 40 one-bit pixels fill 5 bytes, padded to 8. Pixel 0 is byte 0 bit 7 (0x80), pixel 9 is byte 1
  // bit 6 (0x40), and pixel 39 is byte 4 bit 0 (0x01).
  auto image = make(1, 40, 1);
  auto context = image->createContext();
  context->put1(0, 0, 1);
  context->put1(9, 0, 1);
  context->put1(39, 0, 1);
  auto reader = image->createRowReader(0, 0, 40, 1);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->rowWidth(), 40);
  ASSERT_EQ(reader->rowBytes(), 8u);
  std::array<uint8_t, 8> row{};
  row.fill(0xEE);
  ASSERT_TRUE(reader->readRow(row.data()));
  // The padding bytes read 0 rather than the 0xEE fill, so the reader writes the whole padded row.
  EXPECT_EQ(row, (std::array<uint8_t, 8>{0x80, 0x40, 0, 0, 0x01, 0, 0, 0}));
}

TEST(KX80Image, RowsComeTopRowFirstUntilNoneIsLeft) {
  auto image = make(8, 5, 4);
  auto context = image->createContext();
  // Each row gets its own value, 10 plus the row number, at column 2, so the reading order can be
  // told apart.
  for (int32_t y = 0; y < 4; ++y) context->put8(2, y, static_cast<uint32_t>(10 + y));
  auto reader = image->createRowReader(0, 0, 5, 4);
  ASSERT_NE(reader, nullptr);
  std::array<uint8_t, 8> row{};
  for (int32_t y = 0; y < 4; ++y) {
    // The count drops by one with each row read, from 4 down to 0.
    EXPECT_EQ(reader->rowsAvailable(), 4 - y);
    ASSERT_TRUE(reader->readRow(row.data()));
    EXPECT_EQ(row[2], 10 + y);
  }
  EXPECT_EQ(reader->rowsAvailable(), 0);
  row.fill(0xEE);
  EXPECT_FALSE(reader->readRow(row.data()));
  EXPECT_EQ(row[0], 0xEE) << "nothing written past the last row";
}

// Coordinates just outside each edge, and at the int32 extremes, must all leave the image
// unchanged.
TEST(KX80Image, WritesOutsideTheImageAreIgnored) {
  for (const int32_t bits : {1, 8, 32}) {
    SCOPED_TRACE(bits);
    auto image = make(bits, 33, 33);
    auto context = image->createContext();
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
             {-1, 0}, {0, -1}, {33, 0}, {0, 33}, {INT32_MIN, INT32_MIN}, {INT32_MAX, 5}}) {
      context->put1(x, y, 1);
      context->put8(x, y, 1);
      context->put32(x, y, 1);
    }
    // A run that starts left of the image and one that reaches past its right edge.
    const std::vector<uint32_t> ones(64, 0xFFFFFFFFu);
    // Columns -8 to 1 put only 0 and 1 in the image, and columns 31 to 40 only 31 and 32. Row 40
    // lies below the 33 rows, so that run writes nothing.
    context->putRow(3, -8, 10, ones.data());
    context->putRow(4, 31, 10, ones.data());
    context->putRow(40, 0, 10, ones.data());
    const auto pixels = read_all(*image);
    size_t written = 0;
    for (const uint32_t p : pixels) written += p != 0;
    EXPECT_EQ(written, 4u) << "columns 0 and 1 of row 3, 31 and 32 of row 4";
    EXPECT_NE(pixels[3 * 33 + 1], 0u);
    EXPECT_NE(pixels[4 * 33 + 32], 0u);
  }
}

TEST(KX80Image, UnsupportedDepthsAndRectanglesGiveNothing) {
  EXPECT_EQ(KX80::Image::create(4, 4, 8), nullptr) << "8 bits need their palette";
  EXPECT_EQ(KX80::Image::create(4, 4, 16), nullptr);
  EXPECT_EQ(KX80::Image::createIndexed(4, 4, nullptr), nullptr);
  auto image = make(32, 4, 4);
  // A rectangle wider than the image, one of zero height, and one with a negative origin are each
  // refused.
  EXPECT_EQ(image->createRowReader(0, 0, 5, 4), nullptr);
  EXPECT_EQ(image->createRowReader(0, 2, 4, 0), nullptr);
  EXPECT_EQ(image->createRowReader(-1, 0, 4, 4), nullptr);
  // Creating an image this large may fail. If it succeeds, the image is invalid and gives no
  // context.
  auto too_large = KX80::Image::create(INT32_MAX, INT32_MAX, 32);
  if (too_large) {
    EXPECT_FALSE(too_large->isValid());
    EXPECT_EQ(too_large->createContext(), nullptr);
  }
}

// The device's checks of a new page (its errors 107, 108 and 109) and of a read page.
TEST(KX80Image, FaultsOnDemand) {
  {
    // While the fault is in force, no image can be made at any depth; currentFault goes back to
    // none when the scope ends.
    const KX80::ScopedFault fault(KX80::Fault::no_image);
    EXPECT_EQ(KX80::currentFault(), KX80::Fault::no_image);
    for (const int32_t bits : {1, 8, 32}) EXPECT_EQ(make(bits, 8, 8), nullptr) << bits;
  }
  EXPECT_EQ(KX80::currentFault(), KX80::Fault::none);
  {
    // With invalid_image, the image is made but is invalid, so it refuses both contexts and
    // readers.
    const KX80::ScopedFault fault(KX80::Fault::invalid_image);
    for (const int32_t bits : {1, 8, 32}) {
      auto image = make(bits, 8, 8);
      ASSERT_NE(image, nullptr);
      EXPECT_FALSE(image->isValid()) << bits;
      EXPECT_EQ(image->createContext(), nullptr);
      EXPECT_EQ(image->createRowReader(0, 0, 8, 8), nullptr);
    }
  }
  auto image = make(32, 64, 64);
  {
    // With no_context, a valid image still refuses to make a context.
    const KX80::ScopedFault fault(KX80::Fault::no_context);
    EXPECT_TRUE(image->isValid());
    EXPECT_EQ(image->createContext(), nullptr);
  }
  {
    const KX80::ScopedFault fault(KX80::Fault::no_row_reader);
    EXPECT_EQ(image->createRowReader(0, 0, 64, 64), nullptr);
  }
  // Made after the fault scopes have ended, so both are created normally.
  auto context = image->createContext();
  auto reader = image->createRowReader(0, 0, 64, 64);
  {
    const KX80::ScopedFault fault(KX80::Fault::no_storage);
    std::vector<uint32_t> row(64);
    EXPECT_TRUE(reader->readRow(row.data())) << "reading needs no memory of the library's";
    context->put32(40, 40, 5);  // a fresh tile with no storage
    EXPECT_FALSE(image->isValid()) << "a pixel was lost";
  }
  // Once a pixel has been lost, the image stays invalid after the fault ends and refuses new
  // contexts and readers.
  EXPECT_EQ(image->createContext(), nullptr);
  EXPECT_EQ(image->createRowReader(0, 0, 64, 64), nullptr);
}

TEST(KX80Image, ContextsAndReadersThatOutliveTheirImageDoNothing) {
  auto image = make(8, 40, 40);
  auto context = image->createContext();
  auto reader = image->createRowReader(0, 0, 40, 40);
  // The context and reader are still held here. From now on, writes through them are ignored and
  // the reader reports no rows.
  image.reset();
  context->put8(1, 1, 1);
  const std::vector<uint32_t> ones(40, 1);
  context->putRow(1, 0, 40, ones.data());
  EXPECT_EQ(reader->rowsAvailable(), 0);
  std::vector<uint8_t> row(40);
  EXPECT_FALSE(reader->readRow(row.data()));
  KX80::Image::releaseCachedMemory();
}

}  // namespace
