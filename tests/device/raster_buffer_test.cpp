/*
 * Exercises Raster_Buffer, which holds one page image together with a write context for it. The
 * tests cover pages created by pixel kind or with a palette, and release of an empty buffer. They
 * also cover the single-pixel and row writers and how writes outside the page are dropped. Imaging
 * faults injected through Ovra::ScopedFault show up as a missing image, an invalid image or a
 * missing context. Pages are read back whole through page_pixels in row-major order (index y *
 * width + x), so each test compares against one flat vector.
 */
#include "device/raster_buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/ovra/fault.h"
#include "platform/ovra/rgb_palette_model.h"
#include "tests/support/image_pixels.h"

namespace {

// Every pixel of the buffer's page, one value a pixel.
std::vector<uint32_t> page_pixels(const Raster_Buffer& raster) {
  return test_support::read_all(*raster.image());
}

std::vector<uint32_t> grey_palette() {
  std::vector<uint32_t> colours(256);
  for (uint32_t i = 0; i < 256; ++i) {
    // Entry i is opaque grey with all three channels equal to i; for example i = 2 gives
    // 0xFF020202.
    colours[i] = 0xFF000000u | i * 0x010101u;
  }
  return colours;
}

TEST(Raster_Buffer, ReleaseOfAnEmptyBufferLeavesItEmpty) {
  Raster_Buffer raster;
  // A second release straight after the first must do nothing when no page was ever made.
  raster.release_image();
  raster.release_image();
  EXPECT_EQ(raster.image(), nullptr);
  EXPECT_EQ(raster.context(), nullptr);
  // Writes with no page go nowhere.
  raster.put32(0, 0, 1);
  const uint8_t row[2] = {1, 2};
  raster.putRow(0, 0, 2, row);
  EXPECT_EQ(raster.image(), nullptr);
}

TEST(Raster_Buffer, CreatesClearedPagesOfEachKind) {
  struct Kind_Case {
    int32_t kind;  // -1: indexed
    int32_t bits;
  };
  const auto palette = grey_palette();
  // Each pair gives a pixel kind and the depth its page must report: kinds 0, 1 and 3 give 1, 8
  // and 32 bits, and the indexed page gives 8.
  for (const auto& c : {Kind_Case{0, 1}, Kind_Case{1, 8}, Kind_Case{3, 32}, Kind_Case{-1, 8}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    Raster_Buffer raster;
    // Something on the page before, to show the new page starts clear.
    raster.create_image(40, 3, 3, 3, 3);
    raster.put32(1, 1, 0xFFFFFF);
    if (c.kind < 0) {
      raster.create_indexed_image(70, 35, palette.data());
    } else {
      raster.create_image(70, 35, c.kind, 3, 3);
    }
    EXPECT_EQ(raster.width(), 70);
    EXPECT_EQ(raster.height(), 35);
    ASSERT_NE(raster.image(), nullptr);
    EXPECT_TRUE(raster.image()->isValid());
    EXPECT_NE(raster.context(), nullptr);
    EXPECT_EQ(raster.image()->model().pixelBits(), c.bits);
    // 70 * 35 = 2450 zeros: the pixel set on the earlier 3 x 3 page must not carry over into the
    // new one.
    EXPECT_EQ(page_pixels(raster), std::vector<uint32_t>(70 * 35, 0u));
  }
}

TEST(Raster_Buffer, IndexedPageCarriesThePalette) {
  const auto palette = grey_palette();
  Raster_Buffer raster;
  raster.create_indexed_image(4, 4, palette.data());
  // A null result from the cast means the indexed page was built on some other pixel model.
  const auto* model = dynamic_cast<const Ovra::RgbPaletteModel*>(&raster.image()->model());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->colourCount(), 256);
  EXPECT_EQ(model->colour(255), palette[255]);
}

TEST(Raster_Buffer, UnknownPixelKindGivesNoPage) {
  Raster_Buffer raster;
  raster.create_image(10, 10, 3, 3, 3);
  // Kind 2 is refused, and asking for it also throws away the 10 x 10 page created just before.
  raster.create_image(10, 10, 2, 3, 3);
  EXPECT_EQ(raster.image(), nullptr);
  EXPECT_EQ(raster.context(), nullptr);
}

TEST(Raster_Buffer, WritersStoreWhereAndWhatTheyAreTold) {
  Raster_Buffer raster;
  // Wider than high: a row and column swapped in putRow would land outside or elsewhere.
  raster.create_image(10, 4, 1, 1, 3);
  const uint8_t run[3] = {7, 8, 9};
  raster.putRow(5, 2, 3, run);
  // 0x1FF is wider than a byte; only its low byte 0xFF lands on the 8-bit page, at index 3 * 10 +
  // 0.
  raster.put8(0, 3, 0x1FF);
  const uint8_t bytes[2] = {21, 22};
  // Starting at x 8 on row 0, the two bytes fill indices 8 and 9, the last two pixels of the first
  // row.
  raster.put8_row(8, 0, 2, bytes);
  std::vector<uint32_t> expected(10 * 4, 0u);
  expected[2 * 10 + 5] = 7;
  expected[2 * 10 + 6] = 8;
  expected[2 * 10 + 7] = 9;
  expected[3 * 10 + 0] = 0xFF;
  expected[8] = 21;
  expected[9] = 22;
  EXPECT_EQ(page_pixels(raster), expected);

  raster.create_image(3, 2, 3, 3, 3);
  const uint32_t words[2] = {0x01020304u, 0xFFFFFFFFu};
  raster.put32_row(1, 1, 2, words);
  // A value with only the top bit set is stored whole on the 32-bit page.
  raster.put32(0, 0, 0x80000000u);
  EXPECT_EQ(page_pixels(raster),
            (std::vector<uint32_t>{0x80000000u, 0, 0, 0, 0x01020304u, 0xFFFFFFFFu}));

  raster.create_image(9, 1, 0, 0, 3);
  raster.put1(0, 0, 1);
  raster.put1(8, 0, 1);
  const uint8_t packed = 0b01000000;
  // On the 1-bit page putRow takes packed bits, most significant first. 0b01000000 over two pixels
  // from x 3 gives 0 at x 3 and 1 at x 4.
  raster.putRow(3, 0, 2, &packed);
  EXPECT_EQ(page_pixels(raster), (std::vector<uint32_t>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(Raster_Buffer, RowWritersStoreWhatPixelWritersStore) {
  const auto palette = grey_palette();
  const auto create = [&palette](Raster_Buffer& raster, int32_t kind) {
    if (kind < 0) {
      raster.create_indexed_image(70, 3, palette.data());
    } else {
      raster.create_image(70, 3, kind, 3, 3);
    }
  };
  std::vector<uint32_t> words(120);
  std::vector<uint8_t> bytes(120);
  for (size_t i = 0; i < words.size(); ++i) {
    // Every third word also gets its top bit and bit 8 set, so the values differ in the high bytes
    // that narrower pages cut away.
    words[i] = static_cast<uint32_t>(i * 0x01030507u) | (i % 3 == 0 ? 0x80000100u : 0u);
    bytes[i] = static_cast<uint8_t>(i * 37);
  }
  // Runs starting left of the page, inside a tile, on a tile edge, and running past the page.
  struct Run {
    int32_t x, y, count;
  };
  // {-10, 0, 30} starts ten pixels left of the page, {40, 2, 60} runs 30 pixels past the 70-wide
  // page, and {0, 3, 10} sits on row 3 of a 3-row page, wholly outside it.
  const Run runs[] = {{-10, 0, 30}, {5, 1, 27}, {32, 1, 38}, {40, 2, 60}, {0, 3, 10}};
  // Each page kind takes both writers: on a page of the other depth each value is cut as the
  // pixel writer cuts it.
  for (const int32_t kind : {0, 1, 3, -1}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    Raster_Buffer by_row;
    Raster_Buffer by_pixel;
    create(by_row, kind);
    create(by_pixel, kind);
    for (const Run& run : runs) {
      // Offsetting by 10 keeps the source index at 0 or above for the run starting at -10. The
      // largest index read is 40 + 10 + 59 = 109, inside the 120 values.
      const auto at = static_cast<size_t>(run.x + 10);
      by_row.put8_row(run.x, run.y, run.count, bytes.data() + at);
      by_row.put32_row(run.x + 3, run.y, run.count / 2, words.data() + at);
      for (int32_t i = 0; i < run.count; ++i) {
        by_pixel.put8(run.x + i, run.y, bytes[at + static_cast<size_t>(i)]);
      }
      for (int32_t i = 0; i < run.count / 2; ++i) {
        by_pixel.put32(run.x + 3 + i, run.y, words[at + static_cast<size_t>(i)]);
      }
    }
    EXPECT_EQ(page_pixels(by_row), page_pixels(by_pixel));
    // Guards against both pages staying blank, which would let the equality above pass without
    // testing anything.
    EXPECT_NE(page_pixels(by_row), std::vector<uint32_t>(70 * 3, 0u));
  }
}

TEST(Raster_Buffer, RowWritersNearTheLargestColumnStayOutsideThePage) {
  Raster_Buffer raster;
  raster.create_image(8, 1, 3, 3, 3);
  const uint32_t words[4] = {1, 2, 3, 4};
  const uint8_t bytes[4] = {1, 2, 3, 4};
  // x + count would pass INT32_MAX here; the page must stay all zero, so no write may wrap round
  // onto small columns.
  raster.put32_row(INT32_MAX - 1, 0, 4, words);
  raster.put8_row(INT32_MAX - 1, 0, 4, bytes);
  EXPECT_EQ(page_pixels(raster), std::vector<uint32_t>(8, 0u));
}

TEST(Raster_Buffer, StorageRunningOutMidPageShowsInTheValidityQuery) {
  Raster_Buffer raster;
  raster.create_image(64, 2, 3, 3, 3);
  const uint32_t run[3] = {1, 2, 3};
  raster.put32_row(0, 0, 3, run);
  ASSERT_TRUE(raster.image()->isValid());
  // Only the write made while the fault is in scope marks the page invalid; the earlier write on
  // row 0 left it valid.
  const Ovra::ScopedFault fault(Ovra::Fault::no_storage);
  raster.put32_row(32, 1, 3, run);
  EXPECT_FALSE(raster.image()->isValid());
  raster.put32(0, 1, 4);  // dropped
}

TEST(Raster_Buffer, ReportsImagingFailuresAsMissingPieces) {
  struct Fault_Case {
    Ovra::Fault fault;
    bool image;
    bool valid;
    bool context;
  };
  // Each fault stops creation at a different step: no image at all, an image that reports invalid,
  // or a valid image with no write context.
  const Fault_Case cases[] = {
      {Ovra::Fault::no_image, false, false, false},
      {Ovra::Fault::invalid_image, true, false, false},
      {Ovra::Fault::no_context, true, true, false},
  };
  const auto palette = grey_palette();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    const Ovra::ScopedFault fault(c.fault);
    Raster_Buffer raster;
    // The plain and the indexed creation both run under the same fault, on one buffer reused from
    // the first pass.
    for (const bool indexed : {false, true}) {
      if (indexed) {
        raster.create_indexed_image(10, 10, palette.data());
      } else {
        raster.create_image(10, 10, 3, 3, 3);
      }
      EXPECT_EQ(raster.image() != nullptr, c.image);
      EXPECT_EQ(raster.image() != nullptr && raster.image()->isValid(), c.valid);
      EXPECT_EQ(raster.context() != nullptr, c.context);
      raster.put32(1, 1, 5);  // dropped: there is no context
    }
  }
}

}  // namespace
