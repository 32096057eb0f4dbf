/*
 * Checks Ovra::Image as a whole. It covers which sizes, models, initial pixels and tile codes give
 * a valid image, and that the image keeps its own copy of the model. It checks how untouched
 * tiles, clear and the clear value decide what reads return, and how storage is cached for the
 * next image and given back. Faults are injected with ScopedFault to show what a failed allocation
 * or creation does. Contexts and row readers are created from the image and are also used after it
 * is gone, to check they then do nothing.
 */
#include "platform/ovra/image.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/ovra/data_buffer.h"
#include "platform/ovra/data_model.h"
#include "platform/ovra/fault.h"
#include "platform/ovra/image_context.h"
#include "platform/ovra/image_pixel.h"
#include "platform/ovra/rgb_palette_model.h"
#include "platform/ovra/row_reader.h"
#include "tests/platform/ovra/image_fixture.h"

namespace {

using ovra_test::make_image;
using ovra_test::read_all;

// One row of the validity table. data_type, bits_code and bits build the image's model, and
// tile_code goes straight to Image::create.
struct Validity_Case {
  const char* name;
  int32_t width;
  int32_t height;
  int32_t data_type;
  int32_t bits_code;
  int32_t bits;
  int32_t pixel_bits;  // of the initial pixel's model
  int32_t tile_code;
  bool valid;
};

// Only the first three rows are valid. Each invalid row changes one thing from a valid 32-bit
// setup. INT32_MAX by 1 fails even with one tile row, because 2^26 tile columns already exceed the
// 2^24-tile bound.
constexpr Validity_Case validity_cases[] = {
    {"one bit", 33, 1, 3, 0, 1, 1, 5, true},
    {"eight bits", 1, 70, 3, 1, 8, 8, 5, true},
    {"32 bits", 64, 64, 3, 3, 32, 32, 5, true},
    {"zero width", 0, 10, 3, 3, 32, 32, 5, false},
    {"negative height", 10, -1, 3, 3, 32, 32, 5, false},
    {"other data type", 10, 10, 2, 3, 32, 32, 5, false},
    {"16 bits", 10, 10, 3, 2, 16, 16, 5, false},
    {"code and bits disagree", 10, 10, 3, 0, 8, 8, 5, false},
    {"pixel of another type", 10, 10, 3, 3, 32, 8, 5, false},
    {"other tile size code", 10, 10, 3, 3, 32, 32, 4, false},
    {"too many tiles", INT32_MAX, INT32_MAX, 3, 3, 32, 32, 5, false},
    {"widest one-tile-row image", INT32_MAX, 1, 3, 3, 32, 32, 5, false},
};

TEST(Image, TakesSizesUpToItsTileTableBound) {
  // 2^24 tiles with a table of 256 MiB are the most; one column or row of tiles more is refused.
  struct Size_Case {
    int32_t width;
    int32_t height;
    bool valid;
  };
  // 32 << 24 pixels is 2^24 tiles of 32 pixels in one tile row, so most + 1 needs one tile column
  // more. The pairs below have the same product: 2^23 by 2 tile rows, where 65 rows needs a third,
  // and 4096 by 4096 tiles, where 4097 columns is too many.
  constexpr int32_t most = 32 << 24;
  constexpr Size_Case cases[] = {
      {most, 32, true},         {most + 1, 32, false},
      {32, most, true},         {32, most + 1, false},
      {most / 2, 64, true},     {most / 2, 65, false},
      {1 << 17, 1 << 17, true}, {(1 << 17) + 1, 1 << 17, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // Creation must give an image object even for the refused sizes; isValid is what tells them
    // apart.
    auto image = make_image(c.width, c.height, 32);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->isValid(), c.valid);
    if (!c.valid) {
      continue;
    }
    // The last tile of the table is there to write and read.
    image->createContext(1, 4)->put32(c.width - 1, c.height - 1, 0xABCDEFu);
    // A 1 by 1 reader at the pixel just written reads back the bottom-right pixel of the image.
    auto reader = image->createRowReader(c.width - 1, c.height - 1, 1, 1, 0);
    Ovra::DataBuffer row;
    ASSERT_TRUE(reader->readRow(row));
    EXPECT_EQ(ovra_test::unpack_row(row.data(), 1, 32)[0], 0xABCDEFu);
  }
}

// An invalid image still exists as an object, but it must refuse both contexts and row readers.
TEST(Image, IsValidOnlyForWhatItCanStore) {
  for (const auto& c : validity_cases) {
    SCOPED_TRACE(c.name);
    const Ovra::DataModel model(c.data_type, c.bits_code, c.bits);
    // The pixel's bits code is always 0. The valid 8- and 32-bit rows therefore show that an
    // initial pixel is accepted when its bit count matches, even if its code does not.
    const Ovra::DataModel pixel_model(3, 0, c.pixel_bits);
    const Ovra::ImagePixel zero(pixel_model);
    auto image = Ovra::Image::create(c.width, c.height, model, zero, c.tile_code);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->isValid(), c.valid);
    // Access 1 is the one value that gives a context, as GivesContextsOnlyForWriteAccess checks.
    EXPECT_EQ(image->createContext(1, 4) != nullptr, c.valid);
    EXPECT_EQ(image->createRowReader(0, 0, 1, 1, 0) != nullptr, c.valid);
  }
}

TEST(Image, KeepsItsOwnCopyOfThePaletteModel) {
  std::vector<uint32_t> colours(256);
  for (uint32_t i = 0; i < 256; ++i) {
    // Grey ramp: entry i repeats i in three bytes under an opaque top byte, so entry 200 is
    // 0xFFC8C8C8.
    colours[i] = 0xFF000000u | i * 0x010101u;
  }
  std::unique_ptr<Ovra::Image> image;
  {
    // The model and pixel die at the end of this scope, so the checks below can only pass if the
    // image holds a copy of its own.
    const Ovra::RgbPaletteModel model(256, colours.data());
    Ovra::ImagePixel zero(model);
    zero.setToZero();
    image = Ovra::Image::create(10, 10, model, zero, 5);
  }
  ASSERT_TRUE(image->isValid());
  // The cast checks that the copy keeps the palette model's dynamic type, not just a generic
  // model.
  const auto* palette = dynamic_cast<const Ovra::RgbPaletteModel*>(&image->model());
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->colourCount(), 256);
  EXPECT_EQ(palette->colour(200), colours[200]);
  // A 256-colour palette gives 8 bits a pixel.
  EXPECT_EQ(image->model().pixelBits(), 8);
}

TEST(Image, UntouchedTilesTakeNoStorageAndReadAsTheClearValue) {
  auto image = make_image(100, 70, 32, 0x11223344u);
  const auto stats = image->statistics();
  // With 32-pixel tiles, 100 by 70 pixels is 4 by 3 tiles. None of them is written yet, so none
  // holds any storage.
  EXPECT_EQ(stats.untouchedTiles, 4u * 3u);
  EXPECT_EQ(stats.tileBytes, 0u);
  EXPECT_EQ(read_all(*image), std::vector<uint32_t>(100 * 70, 0x11223344u));

  Ovra::ImagePixel other(image->model());
  other.setValue(7);
  // With no writes yet, a new clear value changes every pixel the image reads.
  image->setClearValue(other);
  EXPECT_EQ(read_all(*image), std::vector<uint32_t>(100 * 70, 7u));
}

TEST(Image, ClearDropsWrittenTilesAndKeepsContextsUsable) {
  auto image = make_image(100, 70, 32);
  auto context = image->createContext(1, 4);
  for (int32_t y = 0; y < 70; ++y) {
    for (int32_t x = 0; x < 100; ++x) {
      context->put32(x, y, static_cast<uint32_t>(x * 1000 + y));
    }
  }
  // The writes must have taken at least one tile to full storage before clear runs.
  ASSERT_GT(image->statistics().fullTiles, 0u);

  image->clear();
  const auto stats = image->statistics();
  EXPECT_EQ(stats.untouchedTiles, 12u);
  EXPECT_EQ(stats.tileBytes, 0u);
  // Clear gives back reserved storage as well as tile bytes.
  EXPECT_EQ(stats.reservedBytes, 0u);
  EXPECT_EQ(read_all(*image), std::vector<uint32_t>(100 * 70, 0u));

  // The context wrote last into a tile that clear let go of; it must not write there again.
  context->put32(99, 69, 5);
  context->put32(98, 69, 6);
  std::vector<uint32_t> expected(100 * 70, 0u);
  expected[69 * 100 + 99] = 5;
  expected[69 * 100 + 98] = 6;
  EXPECT_EQ(read_all(*image), expected);
}

TEST(Image, ClearGivesThePixelsTheCurrentClearValue) {
  auto image = make_image(40, 40, 8);
  auto context = image->createContext(1, 4);
  context->put8(3, 3, 9);
  Ovra::ImagePixel grey(image->model());
  grey.setValue(0x80);
  image->setClearValue(grey);
  // A written pixel keeps its colour until clear.
  EXPECT_EQ(read_all(*image)[3 * 40 + 3], 9u);
  image->clear();
  // Clear gives every pixel the clear value in force now, so the written pixel turns 0x80 too.
  EXPECT_EQ(read_all(*image), std::vector<uint32_t>(40 * 40, 0x80u));
}

TEST(Image, WrittenTilesKeepTheClearValueOfTheirFirstWrite) {
  auto image = make_image(64, 32, 32, 5);
  auto context = image->createContext(1, 4);
  // A 64 by 32 image is two tiles side by side: x 0 to 31 and x 32 to 63.
  context->put32(1, 0, 9);  // the left tile, pixel by pixel
  const uint32_t run[] = {8, 8};
  // putRow takes y first, then x, count and data.
  context->putRow(0, 33, 2, run);  // the right tile, as a run
  Ovra::ImagePixel other(image->model());
  other.setValue(6);
  image->setClearValue(other);
  // Both tiles were written while the clear value was 5; a third, untouched one reads 6.
  std::vector<uint32_t> expected(64 * 32, 5u);
  expected[1] = 9;
  expected[33] = 8;
  expected[34] = 8;
  EXPECT_EQ(read_all(*image), expected);
  // Writing again after the clear value changed still leaves the old value around the written
  // pixels of both tiles.
  context->put32(2, 1, 9);
  context->putRow(1, 40, 2, run);
  expected[64 + 2] = 9;
  expected[64 + 40] = 8;
  expected[64 + 41] = 8;
  EXPECT_EQ(read_all(*image), expected);

  // Three tiles in one row, with only the first written. Pixels 0 to 31 keep 5 and pixel 32 starts
  // the untouched tile that reads 6.
  auto wider = make_image(96, 1, 32, 5);
  wider->createContext(1, 4)->put32(0, 0, 9);
  wider->setClearValue(other);
  const auto pixels = read_all(*wider);
  EXPECT_EQ(pixels[1], 5u);
  EXPECT_EQ(pixels[31], 5u);
  EXPECT_EQ(pixels[32], 6u);
}

// Writes one row of many colours into every row of tiles, which takes every tile to full depth.
void fill_every_tile(Ovra::Image& image) {
  auto context = image.createContext(1, 4);
  // The values are x times a fixed odd multiplier, so neighbouring pixels differ and each tile
  // gets many distinct colours.
  std::vector<uint32_t> row(static_cast<size_t>(image.width()));
  for (size_t x = 0; x < row.size(); ++x) {
    row[x] = static_cast<uint32_t>(x) * 2654435761u;
  }
  // One row in each tile row is enough to reach every tile, so most rows stay at the clear value.
  for (int32_t y = 0; y < image.height(); y += 32) {
    context->putRow(y, 0, image.width(), row.data());
  }
}

TEST(Image, KeepsStorageForTheNextImageAndGivesItBackWhenAsked) {
  // Release first so the cache starts empty and later counts can be compared with this baseline.
  Ovra::Image::releaseCachedMemory();
  const Ovra::CachedMemory none = Ovra::Image::cachedMemory();
  EXPECT_EQ(none.keptBytes + none.advisedBytes, 0u);
  constexpr size_t mib = size_t{1} << 20;
  // 160 x 160 full tiles of 4 KiB: 100 MiB, beyond what is kept as it is.
  constexpr int32_t side = 160 * 32;
  size_t mapped = 0;
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    auto image = make_image(side, side, 32, 7);
    fill_every_tile(*image);
    const Ovra::CachedMemory in_use = Ovra::Image::cachedMemory();
    EXPECT_GE(in_use.mappedBytes, none.mappedBytes + 100 * mib);
    // The second page reuses all the first one let go of.
    EXPECT_EQ(in_use.keptBytes + in_use.advisedBytes, 0u);
    if (page == 0) {
      mapped = in_use.mappedBytes;
    }
    // The second page must map no more than the first, since it takes the storage the first one
    // left in the cache.
    EXPECT_EQ(in_use.mappedBytes, mapped);
    // Reused storage is not cleared: the rows that were not written still read as the clear
    // value.
    auto reader = image->createRowReader(0, 31, side, 2, 0);
    Ovra::DataBuffer row;
    ASSERT_TRUE(reader->readRow(row));
    EXPECT_EQ(ovra_test::unpack_row(row.data(), side, 32), std::vector<uint32_t>(side, 7u));
    // Both the reader and the image are dropped before the count, so all the page's storage can be
    // back in the cache.
    reader.reset();
    image.reset();
    const Ovra::CachedMemory freed = Ovra::Image::cachedMemory();
    // The cache keeps 64 MiB as it is, and the rest of what was mapped for the page is advised.
    // Together they equal everything the page mapped.
    EXPECT_EQ(freed.keptBytes, 64 * mib);
    EXPECT_EQ(freed.keptBytes + freed.advisedBytes, mapped - none.mappedBytes);
  }
  Ovra::Image::releaseCachedMemory();
  const Ovra::CachedMemory released = Ovra::Image::cachedMemory();
  EXPECT_EQ(released.keptBytes + released.advisedBytes, 0u);
  // After the release, mapped memory is back at the baseline taken before the first page.
  EXPECT_EQ(released.mappedBytes, none.mappedBytes);
}

TEST(Image, RunningOutOfStorageMidPageLeavesTheImageInvalid) {
  for (const int32_t bits : {1, 8, 32}) {
    for (const bool rows : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits" << (rows ? ", rows" : ", pixels"));
      auto image = make_image(70, 40, bits);
      auto context = image->createContext(1, 4);
      // In row mode, each write is a one-pixel putRow. The byte puts a 1-bit value in its top bit,
      // and 32-bit images take a whole word. Pixel mode uses put32 at every depth.
      const auto write = [&](int32_t x, int32_t y, uint32_t value) {
        if (rows) {
          const uint32_t word = value;
          const auto byte = static_cast<uint8_t>(bits == 1 ? value << 7 : value);
          context->putRow(y, x, 1, bits == 32 ? static_cast<const void*>(&word) : &byte);
        } else {
          context->put32(x, y, value);
        }
      };
      // Alternating 0 and 1 along row 0 fills tile (0, 0) with two colours before any fault.
      for (int32_t x = 0; x < 32; ++x) {
        write(x, 0, static_cast<uint32_t>(x % 2));
      }
      (void)image->statistics();  // what the writes recorded goes into the tiles
      {
        const Ovra::ScopedFault fault(Ovra::Fault::no_storage);
        // The clear value needs no storage, not even in an untouched tile. A write that needs
        // storage leaves the image invalid at the latest when what it recorded goes into its
        // tiles (taking statistics does that).
        write(40, 0, 0);
        (void)image->statistics();
        EXPECT_TRUE(image->isValid());
        write(41, 0, 1);
        (void)image->statistics();
        EXPECT_FALSE(image->isValid());
      }
      // The image stays invalid after the fault scope ends.
      EXPECT_FALSE(image->isValid());
      EXPECT_EQ(image->createContext(1, 4), nullptr);
      EXPECT_EQ(image->createRowReader(0, 0, 70, 40, 0), nullptr);
      // Later writes are ignored, also into storage the context still had at hand.
      write(1, 1, 1);
      write(42, 0, 1);
      // Clear gives back storage but does not make the image valid again.
      image->clear();
      EXPECT_FALSE(image->isValid());
      EXPECT_EQ(image->statistics().reservedBytes, 0u);
    }
  }
}

TEST(Image, ContextsAndReadersThatOutliveTheirImageDoNothing) {
  auto image = make_image(40, 40, 32);
  auto context = image->createContext(1, 4);
  context->put32(1, 1, 5);  // a tile at hand
  auto reader = image->createRowReader(0, 0, 40, 40, 0);
  // The context still holds tile (0, 0) and the reader has 40 rows left when the image goes away.
  image.reset();
  context->put32(1, 1, 6);
  context->put32(39, 39, 6);
  const uint32_t run[] = {1, 2, 3};
  context->putRow(0, 0, 3, run);
  Ovra::DataBuffer row;
  // The reader reports no rows at all once the image is gone, not the 40 it had.
  EXPECT_EQ(reader->rowsAvailable(), 0);
  EXPECT_FALSE(reader->readRow(row));
}

// Each fault affects only the call it names: no_image makes create return null, and invalid_image
// makes it return an invalid image.
TEST(Image, FailsOnDemand) {
  const Ovra::DataModel model(3, 3, 32);
  const Ovra::ImagePixel zero(model);
  {
    const Ovra::ScopedFault fault(Ovra::Fault::no_image);
    EXPECT_EQ(Ovra::Image::create(10, 10, model, zero, 5), nullptr);
  }
  {
    const Ovra::ScopedFault fault(Ovra::Fault::invalid_image);
    auto image = Ovra::Image::create(10, 10, model, zero, 5);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->isValid());
  }
  // Made outside any fault scope, so it is valid for the checks below.
  auto image = Ovra::Image::create(10, 10, model, zero, 5);
  {
    const Ovra::ScopedFault fault(Ovra::Fault::no_context);
    EXPECT_TRUE(image->isValid());
    EXPECT_EQ(image->createContext(1, 4), nullptr);
    EXPECT_NE(image->createRowReader(0, 0, 10, 10, 0), nullptr);
  }
  {
    const Ovra::ScopedFault fault(Ovra::Fault::no_row_reader);
    EXPECT_EQ(image->createRowReader(0, 0, 10, 10, 0), nullptr);
    EXPECT_NE(image->createContext(1, 4), nullptr);
  }
  // Each ScopedFault has been undone once its scope ended.
  EXPECT_EQ(Ovra::currentFault(), Ovra::Fault::none);
  EXPECT_NE(image->createContext(1, 4), nullptr);
}

TEST(Image, GivesContextsOnlyForWriteAccess) {
  auto image = make_image(10, 10, 32);
  // Access values 0 and 2 are refused. The second argument may be 0.
  EXPECT_EQ(image->createContext(0, 4), nullptr);
  EXPECT_EQ(image->createContext(2, 4), nullptr);
  EXPECT_NE(image->createContext(1, 0), nullptr);
}

}  // namespace
