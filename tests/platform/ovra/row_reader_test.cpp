/*
 * Checks RowReader, which hands out the rows of a rectangle of an image top first. It covers
 * packing 1-, 8- and 32-bit rows, including the padding of 1-bit rows to whole words. It checks
 * how a DataBuffer is grown, or left alone when it cannot grow, and reading straight into caller
 * memory. It also covers which rectangles are given a reader, and that rows read after writes, a
 * clear value change, a clear or the image's destruction reflect those changes. Tests pair the
 * reader with writes through an ImageContext and with faults from ScopedFault. DataBuffer's resize
 * is checked at the end.
 */
#include "platform/ovra/row_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/ovra/data_buffer.h"
#include "platform/ovra/fault.h"
#include "platform/ovra/image.h"
#include "platform/ovra/image_context.h"
#include "platform/ovra/image_pixel.h"
#include "tests/platform/ovra/image_fixture.h"

namespace {

using ovra_test::make_image;
using ovra_test::unpack_row;

// Copies the first count bytes of the buffer. The buffer must hold at least count bytes.
std::vector<uint8_t> bytes_of(const Ovra::DataBuffer& buffer, size_t count) {
  std::vector<uint8_t> bytes(count);
  std::memcpy(bytes.data(), buffer.data(), count);
  return bytes;
}

TEST(RowReader, HandsRowsOnTopFirstUntilNoneIsLeft) {
  auto image = make_image(5, 70, 32);
  auto context = image->createContext(1, 4);
  for (int32_t y = 0; y < 70; ++y) {
    context->put32(0, y, static_cast<uint32_t>(y + 1));
  }
  auto reader = image->createRowReader(0, 0, 5, 70, 0);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->rowWidth(), 5);
  // 5 pixels at 4 bytes each.
  EXPECT_EQ(reader->rowBytes(), 20u);
  Ovra::DataBuffer buffer(20);
  for (int32_t y = 0; y < 70; ++y) {
    EXPECT_EQ(reader->rowsAvailable(), 70 - y);
    ASSERT_TRUE(reader->readRow(buffer));
    EXPECT_EQ(unpack_row(buffer.data(), 5, 32)[0], static_cast<uint32_t>(y + 1)) << "row " << y;
  }
  EXPECT_EQ(reader->rowsAvailable(), 0);
  // Filling the buffer first shows that a failed read past the last row leaves the bytes as they
  // were.
  std::memset(buffer.data(), 0xAB, 20);
  EXPECT_FALSE(reader->readRow(buffer));
  EXPECT_EQ(bytes_of(buffer, 20), std::vector<uint8_t>(20, 0xAB));
}

TEST(RowReader, PacksOneBitRowsFirstPixelInTheTopBitPaddedToWords) {
  // 40 pixels: one whole 32-pixel word and 8 pixels of the next, padded to 8 bytes.
  auto image = make_image(40, 2, 1);
  auto context = image->createContext(1, 4);
  for (const int32_t x : {0, 7, 8, 31, 32, 39}) {
    context->put1(x, 0, 1);
  }
  for (int32_t x = 0; x < 40; ++x) {
    context->put1(x, 1, 1);
  }
  auto reader = image->createRowReader(0, 0, 40, 2, 0);
  // 40 pixels at one bit need 5 bytes, rounded up to two 4-byte words, which gives 8.
  ASSERT_EQ(reader->rowBytes(), 8u);
  Ovra::DataBuffer buffer(40 * 4);
  std::memset(buffer.data(), 0xEE, buffer.size());
  ASSERT_TRUE(reader->readRow(buffer));
  // Pixels 0 and 7 give 0x81. Pixel 8 is the top bit of byte 1, pixel 31 the low bit of byte 3,
  // and pixels 32 and 39 give 0x81 again. The padding bytes are zero.
  EXPECT_EQ(bytes_of(buffer, 8), (std::vector<uint8_t>{0x81, 0x80, 0x00, 0x01, 0x81, 0, 0, 0}));
  ASSERT_TRUE(reader->readRow(buffer));
  EXPECT_EQ(bytes_of(buffer, 8), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
  // Bytes past the row are the caller's.
  EXPECT_EQ(std::to_integer<uint8_t>(buffer.data()[8]), 0xEE);
}

TEST(RowReader, PadsUntouchedOneBitRowsOfAClearValueOfOne) {
  auto image = make_image(9, 1, 1, 1);
  auto reader = image->createRowReader(0, 0, 9, 1, 0);
  Ovra::DataBuffer buffer;
  ASSERT_TRUE(reader->readRow(buffer));
  // 9 pixels of 1 fill byte 0, and pixel 8 is the top bit of byte 1. The padding stays zero even
  // though the clear value is 1.
  EXPECT_EQ(bytes_of(buffer, 4), (std::vector<uint8_t>{0xFF, 0x80, 0, 0}));
}

TEST(RowReader, GrowsABufferThatIsTooSmall) {
  auto image = make_image(50, 1, 32, 0x01020304u);
  auto reader = image->createRowReader(0, 0, 50, 1, 0);
  Ovra::DataBuffer buffer(3);
  ASSERT_TRUE(reader->readRow(buffer));
  // 50 pixels at 32 bits need 200 bytes, so the buffer of 3 must grow.
  ASSERT_GE(buffer.size(), 200u);
  EXPECT_EQ(unpack_row(buffer.data(), 50, 32), std::vector<uint32_t>(50, 0x01020304u));
}

TEST(RowReader, KeepsTheRowWhenTheBufferCannotGrow) {
  auto image = make_image(50, 2, 32, 9);
  auto reader = image->createRowReader(0, 0, 50, 2, 0);
  Ovra::DataBuffer buffer(3);
  {
    const Ovra::ScopedFault fault(Ovra::Fault::no_storage);
    EXPECT_FALSE(reader->readRow(buffer));
    // A failed grow leaves the buffer's size alone and does not take a row, so the next read
    // returns row 0.
    EXPECT_EQ(buffer.size(), 3u);
    EXPECT_EQ(reader->rowsAvailable(), 2);
  }
  ASSERT_TRUE(reader->readRow(buffer));
  EXPECT_EQ(unpack_row(buffer.data(), 50, 32), std::vector<uint32_t>(50, 9u));
}

// Reading into the caller's memory needs none of the library's, so a shortage does not stop it.
TEST(RowReader, ReadsIntoTheCallersMemoryAndNothingPastTheLastRow) {
  auto image = make_image(3, 2, 8, 5);
  image->createContext(1, 4)->put8(1, 1, 7);
  auto reader = image->createRowReader(0, 0, 3, 2, 0);
  const Ovra::ScopedFault fault(Ovra::Fault::no_storage);
  // One byte more than a row, set to 0xAB, shows whether the read writes past rowBytes.
  std::vector<std::byte> row(reader->rowBytes() + 1, std::byte{0xAB});
  ASSERT_TRUE(reader->readRow(row.data()));
  ASSERT_TRUE(reader->readRow(row.data()));
  // The second read overwrites the first, so this is row 1 with the pixel written at x = 1.
  EXPECT_EQ(unpack_row(row.data(), 3, 8), (std::vector<uint32_t>{5, 7, 5}));
  EXPECT_EQ(row.back(), std::byte{0xAB}) << "nothing past the row";
  row.front() = std::byte{0xCD};
  // After the last row, the read fails and leaves the caller's memory unchanged.
  EXPECT_FALSE(reader->readRow(row.data()));
  EXPECT_EQ(row.front(), std::byte{0xCD});
}

TEST(RowReader, ReadsRectanglesInsideTheImageOnly) {
  struct Rectangle_Case {
    int32_t x, y, w, h;
    bool given;
  };
  // Only rectangles wholly inside the 70 by 40 image are given a reader. Zero width, negative
  // origin and x = 70 are refused, and so is x = 1 with INT32_MAX width, whose end overflows
  // int32.
  const Rectangle_Case cases[] = {
      {0, 0, 70, 40, true},        {69, 39, 1, 1, true},  {3, 5, 40, 20, true},
      {0, 0, 71, 40, false},       {0, 0, 70, 41, false}, {-1, 0, 10, 10, false},
      {0, -1, 10, 10, false},      {0, 0, 0, 10, false},  {70, 0, 1, 1, false},
      {1, 0, INT32_MAX, 1, false},
  };
  for (const int32_t bits : {1, 8, 32}) {
    auto image = make_image(70, 40, bits);
    auto context = image->createContext(1, 4);
    for (int32_t y = 0; y < 40; ++y) {
      for (int32_t x = 0; x < 70; ++x) {
        context->put32(x, y, static_cast<uint32_t>((x * 7 + y * 3) % 5 == 0 ? x + y : 1));
      }
    }
    // The whole image read once is the reference that every rectangle is cut from.
    const auto all = ovra_test::read_all(*image);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << bits << " bits, " << c.x << "," << c.y << " " << c.w << "x" << c.h);
      auto reader = image->createRowReader(c.x, c.y, c.w, c.h, 0);
      ASSERT_EQ(reader != nullptr, c.given);
      if (!reader) {
        continue;
      }
      Ovra::DataBuffer buffer;
      for (int32_t row = 0; row < c.h; ++row) {
        ASSERT_TRUE(reader->readRow(buffer));
        const auto values = unpack_row(buffer.data(), c.w, bits);
        // read_all is row-major, so row y at column x is at y * 70 + x.
        const auto from = all.begin() + (c.y + row) * 70 + c.x;
        ASSERT_EQ(values, std::vector<uint32_t>(from, from + c.w)) << "row " << row;
      }
    }
  }
}

TEST(RowReader, RowsReadAfterAWriteShowItWhileALargeRectangleIsRead) {
  // Writes, a clear and a new clear value between reads show in every row read after them, and
  // repeated rows read back as written.
  constexpr int32_t width = 1024;
  constexpr int32_t height = 1200;
  auto image = make_image(width, height, 32, 7);
  auto context = image->createContext(1, 4);
  // A dense copy of what the image should hold, updated by put_row and by the writes below.
  std::vector<uint32_t> page(static_cast<size_t>(width) * height, 7u);
  const auto put_row = [&](int32_t y, const std::vector<uint32_t>& values) {
    context->putRow(y, 0, width, values.data());
    std::copy(values.begin(), values.end(), page.begin() + static_cast<ptrdiff_t>(y) * width);
  };
  // A picture scaled up 5 times: every row repeated, runs of one colour.
  for (int32_t y = 0; y < height; ++y) {
    std::vector<uint32_t> values(width);
    for (int32_t x = 0; x < width; ++x) {
      // Each value depends on x / 5 and y / 5, so every 5 by 5 block is one colour in the range 0
      // to 22.
      values[static_cast<size_t>(x)] = static_cast<uint32_t>((x / 5) * 31 + (y / 5) * 17) % 23;
    }
    put_row(y, values);
  }
  auto reader = image->createRowReader(0, 0, width, height, 0);
  ASSERT_NE(reader, nullptr);
  std::vector<uint32_t> row(width);
  const auto expect_row = [&](int32_t y) {
    // This overload reads straight into caller memory, which must hold width * 4 bytes.
    ASSERT_TRUE(reader->readRow(reinterpret_cast<std::byte*>(row.data())));
    ASSERT_EQ(0, std::memcmp(row.data(), page.data() + static_cast<ptrdiff_t>(y) * width,
                             width * sizeof(uint32_t)))
        << "row " << y;
  };
  int32_t y = 0;
  for (; y < 300; ++y) {
    expect_row(y);
  }
  // Rows just below, which may have been decoded already, written through a pixel and a run.
  context->put32(3, 301, 0xABCDEFu);
  page[301 * width + 3] = 0xABCDEFu;
  put_row(305, std::vector<uint32_t>(width, 0x55u));
  for (; y < 600; ++y) {
    expect_row(y);
  }
  // The pixel writes again through the tile the context held before the reads went on.
  context->put32(4, 601, 0x123456u);
  page[601 * width + 4] = 0x123456u;
  for (; y < 700; ++y) {
    expect_row(y);
  }
  Ovra::ImagePixel pixel(image->model());
  pixel.setValue(9);
  image->setClearValue(pixel);
  // The clear after the new clear value makes every later row read 9 throughout.
  image->clear();
  std::fill(page.begin(), page.end(), 9u);
  for (; y < height; ++y) {
    expect_row(y);
  }
  EXPECT_FALSE(reader->readRow(reinterpret_cast<std::byte*>(row.data())));

  // An image destroyed while a reader is half way through leaves the reader with no rows.
  auto second = image->createRowReader(0, 0, width, height, 0);
  ASSERT_TRUE(second->readRow(reinterpret_cast<std::byte*>(row.data())));
  // The second reader has only read row 0 when the image is destroyed.
  image.reset();
  EXPECT_EQ(second->rowsAvailable(), 0);
  EXPECT_FALSE(second->readRow(reinterpret_cast<std::byte*>(row.data())));
}

TEST(RowReader, ReadsTheRunsOfABandWithoutMemoryToSpareAsWithIt) {
  // Runs of one colour, slanted and overlapping, across two bands; read in a window that cuts
  // some of them, with the memory to expand a band's runs and without.
  auto image = make_image(300, 64, 32, 1);
  auto context = image->createContext(1, 4);
  for (int32_t y = 0; y < 64; ++y) {
    const std::vector<uint32_t> line(40, 0x10u + static_cast<uint32_t>(y % 3));
    // A run of 40 starts at x = 2y - 10, so rows 0 to 4 start left of the image and are cut.
    context->putRow(y, y * 2 - 10, 40, line.data());
    context->put32(250 - y, y, 0x99u);
  }
  // Each call makes a new reader over x 20 to 249 for all 64 rows and collects every row it gives.
  const auto read = [&] {
    std::vector<uint32_t> rows;
    auto reader = image->createRowReader(20, 0, 230, 64, 0);
    std::vector<uint32_t> row(230);
    while (reader->readRow(reinterpret_cast<std::byte*>(row.data()))) {
      rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
  };
  std::vector<uint32_t> without;
  {
    // Under no_storage the reader cannot expand a band's runs with spare memory, yet it must give
    // the same pixels.
    const Ovra::ScopedFault fault(Ovra::Fault::no_storage);
    without = read();
  }
  const auto with = read();
  // 230 columns by 64 rows.
  ASSERT_EQ(with.size(), size_t{230} * 64);
  EXPECT_EQ(with, without);
  EXPECT_EQ(with[0], 0x10u);                         // row 0: the run reaches x = 29
  EXPECT_EQ(with[10], 1u);                           // x = 30 is clear
  EXPECT_EQ(with[230 * 63 + 250 - 63 - 20], 0x99u);  // the pixel of the last row
  EXPECT_EQ(with[230 * 40 + 70 - 20], 0x11u);        // row 40: the run from x = 70 on
  // Reading under a storage fault must not make the image invalid, unlike a write that needs
  // storage.
  EXPECT_TRUE(image->isValid());
}

TEST(DataBuffer, KeepsItsBytesWhenResizedAndZeroesWhatItGrows) {
  Ovra::DataBuffer buffer(2);
  buffer.data()[0] = std::byte{7};
  buffer.data()[1] = std::byte{8};
  // Growing from 2 to 4 keeps bytes 7 and 8 and zeroes the two new bytes. Shrinking keeps the
  // front, and size 0 is allowed.
  EXPECT_TRUE(buffer.setSize(4));
  EXPECT_EQ(bytes_of(buffer, 4), (std::vector<uint8_t>{7, 8, 0, 0}));
  EXPECT_TRUE(buffer.setSize(1));
  EXPECT_EQ(bytes_of(buffer, 1), (std::vector<uint8_t>{7}));
  EXPECT_TRUE(buffer.setSize(0));
  EXPECT_EQ(buffer.size(), 0u);
}

}  // namespace
