// One-colour runs and single pixels that an image records per band of tile rows instead of
// storing them in its tiles, checked against a dense page through everything that stores them
// in the tiles or reads them on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/ovra/data_buffer.h"
#include "platform/ovra/data_model.h"
#include "platform/ovra/fault.h"
#include "platform/ovra/image.h"
#include "platform/ovra/image_context.h"
#include "platform/ovra/image_pixel.h"
#include "platform/ovra/row_reader.h"
#include "tests/platform/ovra/image_fixture.h"

namespace {

using ovra_test::Dense_Page;
using ovra_test::make_image;
using ovra_test::read_all;
using ovra_test::row_data;

// An image and a dense page that every write goes to.
struct Page_Writer {
  Page_Writer(int32_t width, int32_t height, int32_t depth, uint32_t clear)
      : bits(depth),
        image(make_image(width, height, depth, clear)),
        context(image->createContext(1, 4)),
        page{width, height,
             std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height),
                                   clear)} {}

  void row(int32_t y, int32_t x, const std::vector<uint32_t>& values) {
    context->putRow(y, x, static_cast<int32_t>(values.size()), row_data(values, bits).data());
    for (size_t i = 0; i < values.size(); ++i) {
      page.put(x + static_cast<int32_t>(i), y, values[i]);
    }
  }
  void run(int32_t y, int32_t x, int32_t count, uint32_t value) {
    row(y, x, std::vector<uint32_t>(static_cast<size_t>(count), value));
  }
  void pixel(int32_t x, int32_t y, uint32_t value) {
    ovra_test::put(*context, bits, x, y, value);
    page.put(x, y, value);
  }
  void set_clear_value(uint32_t value) const {
    const auto model = image->model().clone();
    Ovra::ImagePixel pixel(*model);
    pixel.setValue(value);
    image->setClearValue(pixel);
  }
  [[nodiscard]] std::vector<uint32_t> read(int32_t x, int32_t y, int32_t w, int32_t h) const {
    return test_support::read_rectangle(*image, x, y, w, h);
  }

  int32_t bits;
  std::unique_ptr<Ovra::Image> image;
  std::unique_ptr<Ovra::ImageContext> context;
  Dense_Page page;
};

uint32_t depth_mask(int32_t bits) { return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }

TEST(RunLogImage, PagesOfOnlyOneColourRunsAndPixelsMatchADensePage) {
  struct Case {
    int32_t bits;
    int32_t width;
    int32_t height;
    int32_t hot_x;  // where most drawing goes
    int steps;
  };
  // Several bands, the last and the rightmost tiles partial; one page wider than 65535 pixels.
  const Case cases[] = {
      {8, 300, 200, 0, 1500}, {32, 300, 200, 0, 1500}, {8, 66000, 40, 65300, 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.width << " x " << c.height);
    std::mt19937 random(static_cast<uint32_t>(c.bits * 1000 + c.width));
    const auto any = [&random](int32_t low, int32_t high) {
      return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    // A few colours most of the time, so that tiles stay palettes; up to full depth at times.
    const auto colour = [&] {
      return (any(0, 9) == 0 ? static_cast<uint32_t>(random()) : static_cast<uint32_t>(any(1, 5))) &
             depth_mask(c.bits);
    };
    const auto any_x = [&] {
      return any(0, 3) == 0 ? any(0, c.width - 1) : std::min(c.width - 1, c.hot_x + any(0, 400));
    };
    Page_Writer w(c.width, c.height, c.bits, 7);
    for (int step = 0; step < c.steps; ++step) {
      switch (any(0, 11)) {
        case 0:
        case 1: {  // a line, steep or slanted by a few pixels or more, its width changing
          const uint32_t value = colour();
          const int32_t slant = any(0, 2) == 0 ? any(-150, 150) : any(-5, 5);
          int32_t x = any_x();
          int32_t thick = any(1, 6);
          for (int32_t y = any(0, c.height - 1), end = y + any(1, 70); y < std::min(end, c.height);
               ++y) {
            w.run(y, x, thick, value);
            x += any(0, 3) == 0 ? 0 : slant;
            thick = std::max(1, thick + any(-2, 2));
          }
          break;
        }
        case 2:
        case 3: {  // a span anywhere, starting left of the page at times, or the page's width
          const int32_t count = any(0, 9) == 0 ? c.width + 10 : any(1, 200);
          w.run(any(0, c.height - 1), count > c.width ? -5 : any_x() - 10, count, colour());
          break;
        }
        case 4: {  // a filled rectangle, often whole tiles
          const int32_t x = any_x();
          const int32_t count = any(1, 100);
          const uint32_t value = colour();
          for (int32_t y = any(0, c.height - 1), end = y + any(1, 40); y < std::min(end, c.height);
               ++y) {
            w.run(y, x, count, value);
          }
          break;
        }
        case 5:
        case 6: {  // pixels, a few along a row or a column
          const int32_t x = any_x();
          const int32_t y = any(0, c.height - 1);
          const bool down = any(0, 1) == 0;
          const uint32_t value = colour();
          for (int32_t k = 0; k < any(1, 12); ++k) {
            w.pixel(down ? x : std::min(c.width - 1, x + k),
                    down ? std::min(c.height - 1, y + k) : y, value);
          }
          break;
        }
        case 7:
        case 8: {  // a read of a rectangle between writes
          const int32_t x = std::max(0, any_x() - 20);
          const int32_t y = any(0, c.height - 1);
          const int32_t rw = any(1, std::min(500, c.width - x));
          const int32_t rh = any(1, c.height - y);
          ASSERT_EQ(w.read(x, y, rw, rh), w.page.rectangle(x, y, rw, rh)) << "step " << step;
          break;
        }
        case 9:  // what the bands recorded goes into the tiles, and they record again
          if (any(0, 9) == 0) {
            (void)w.image->statistics();
          }
          break;
        case 10:  // a cleared page
          if (any(0, 49) == 0) {
            w.image->clear();
            w.page.pixels.assign(w.page.pixels.size(), 7);
          }
          break;
        default: break;
      }
    }
    ASSERT_TRUE(w.image->isValid());
    const int32_t hot_width = c.width - c.hot_x;
    EXPECT_EQ(w.read(c.hot_x, 0, hot_width, c.height),
              w.page.rectangle(c.hot_x, 0, hot_width, c.height));
    (void)w.image->statistics();
    EXPECT_EQ(read_all(*w.image), w.page.pixels);
  }
}

TEST(RunLogImage, ABandThatGrowsPastItsBoundKeepsEveryPixel) {
  // Short spans on random rows of one band, and a few hundred pixels (fewer than a band takes
  // before it goes back to its tiles): each costs a few bytes in the band's stream, so that it
  // grows past its bound (64 KiB on a page this narrow) several times over, is stored in the
  // tiles each time and goes on recording. Then vertical lines stacked in the next band: their
  // stream stays short, but their runs pass the bound of what they may take expanded.
  for (const int32_t bits : {8, 32}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    std::mt19937 random(static_cast<uint32_t>(bits));
    const auto any = [&random](int32_t low, int32_t high) {
      return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    Page_Writer w(2048, 96, bits, 0);
    for (int k = 0; k < 40000; ++k) {
      const int32_t y = any(32, 63);
      const auto value = static_cast<uint32_t>(any(1, 20));
      if (k % 64 == 0) {
        w.pixel(any(0, 2047), y, value);
      } else {
        w.run(y, any(-3, 2040), any(1, 12), value);
      }
      if (k % 5000 == 4999) {
        ASSERT_EQ(w.read(0, 30, 2048, 36), w.page.rectangle(0, 30, 2048, 36)) << "write " << k;
      }
    }
    for (int k = 0; k < 3000; ++k) {
      const int32_t x = any(0, 2040);
      const auto value = static_cast<uint32_t>(any(1, 20));
      for (int32_t y = 64; y < 96; ++y) {
        w.run(y, x, 3, value);
      }
      if (k % 500 == 499) {
        ASSERT_EQ(w.read(0, 60, 2048, 36), w.page.rectangle(0, 60, 2048, 36)) << "line " << k;
      }
    }
    EXPECT_EQ(read_all(*w.image), w.page.pixels);
    EXPECT_TRUE(w.image->isValid());
  }
}

TEST(RunLogImage, ARowOfSeveralColoursGoesOverTheRunsOfItsBand) {
  for (const int32_t bits : {8, 32}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    Page_Writer w(200, 64, bits, 3);
    // A vertical line through the band, spans, a pixel, and runs in the band below.
    for (int32_t y = 0; y < 32; ++y) {
      w.run(y, 10, 5, 40);
    }
    w.run(5, 0, 200, 41);
    w.run(6, 30, 90, 42);
    w.pixel(100, 7, 43);
    w.run(40, 0, 64, 44);
    // Several colours into a row with runs, and past them.
    std::vector<uint32_t> values(150);
    for (size_t i = 0; i < values.size(); ++i) {
      values[i] = static_cast<uint32_t>(i % 23) + 50;
    }
    w.row(6, 5, values);
    EXPECT_EQ(read_all(*w.image), w.page.pixels);
    // The band takes later writes into its tiles, over that row too; the band below still
    // records.
    w.run(6, 20, 10, 45);
    w.pixel(12, 6, 46);
    w.run(20, 0, 200, 47);
    w.row(41, 3, values);
    EXPECT_EQ(read_all(*w.image), w.page.pixels);
    (void)w.image->statistics();
    EXPECT_EQ(read_all(*w.image), w.page.pixels);
  }
}

TEST(RunLogImage, RunsKeepTheClearValueTheyWereWrittenOn) {
  // Tiles a run reached before the clear value changed keep the old one around it, as tiles
  // written before do; those first reached after, and those never written, read as the new one.
  for (const int32_t bits : {8, 32}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    constexpr uint32_t old_clear = 1;
    constexpr uint32_t new_clear = 2;
    constexpr int32_t side = 128;
    Page_Writer w(side, 64, bits, old_clear);
    w.run(3, 2, 8, 30);   // tile (0, 0)
    w.pixel(40, 40, 31);  // tile (1, 1)
    w.set_clear_value(new_clear);
    w.run(10, 0, 5, 32);   // tile (0, 0) again
    w.run(4, 70, 5, 33);   // tile (2, 0), untouched until now
    w.pixel(100, 50, 34);  // tile (3, 1)
    for (int32_t y = 0; y < 64; ++y) {
      for (int32_t x = 0; x < side; ++x) {
        uint32_t& pixel = w.page.pixels[static_cast<size_t>(y * side + x)];
        const bool written_before = (x < 32 && y < 32) || (x >= 32 && x < 64 && y >= 32);
        if (pixel == old_clear && !written_before) {
          pixel = new_clear;
        }
      }
    }
    EXPECT_EQ(read_all(*w.image), w.page.pixels);
    (void)w.image->statistics();
    EXPECT_EQ(read_all(*w.image), w.page.pixels);
    w.set_clear_value(5);
    w.image->clear();
    EXPECT_EQ(read_all(*w.image), std::vector<uint32_t>(w.page.pixels.size(), 5u));
  }
}

TEST(RunLogImage, ABandThatGetsNoChunkStoresItsWritesInItsTiles) {
  for (const int32_t bits : {8, 32}) {
    for (const bool by_pixel : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits" << (by_pixel ? ", pixels" : ", runs"));
      Page_Writer w(128, 128, bits, 0);
      const auto write = [&](int32_t x, int32_t y, uint32_t value) {
        if (by_pixel) {
          w.pixel(x, y, value);
        } else {
          w.run(y, x, 3, value);
        }
      };
      // Tiles of more colours than a palette holds, in the first and the third band, stored:
      // their bands record nothing now.
      for (const int32_t top : {0, 64}) {
        for (int32_t y = top; y < top + 32; ++y) {
          w.run(y, 0, 32, static_cast<uint32_t>(y % 20) + 1);
        }
      }
      EXPECT_EQ(w.image->statistics().fullTiles, 2u);
      {
        const Ovra::ScopedFault fault(Ovra::Fault::no_storage);
        // Writes that need no new storage: into a full tile, and the clear value into untouched
        // tiles of that band and of a band that never recorded.
        write(5, 5, 99);
        write(8, 9, 77);
        write(40, 3, 0);
        write(10, 40, 0);
        EXPECT_TRUE(w.image->isValid());
      }
      EXPECT_EQ(read_all(*w.image), w.page.pixels);
      // The third band records into a chunk it has until the chunk is full: its runs go into
      // the full tile, and the writes after them, in the order they came.
      std::mt19937 random(static_cast<uint32_t>(bits));
      const auto any = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
      };
      w.run(70, 3, 10, 50);
      {
        const Ovra::ScopedFault fault(Ovra::Fault::no_storage);
        for (int k = 0; k < 3000; ++k) {
          write(any(0, 29), any(64, 95), static_cast<uint32_t>(any(30, 60)));
        }
        EXPECT_TRUE(w.image->isValid());
      }
      EXPECT_EQ(read_all(*w.image), w.page.pixels);
      {
        const Ovra::ScopedFault fault(Ovra::Fault::no_storage);
        // Another colour into an untouched tile of a band without a chunk needs a palette.
        write(5, 100, 6);
        EXPECT_FALSE(w.image->isValid());
      }
      EXPECT_FALSE(w.image->isValid());
    }
  }
}

TEST(RunLogImage, AReaderSeesWhatIsWrittenIntoTheBandItIsReading) {
  // A reader reads the first rows of a band that holds runs, a write comes, and the reader goes
  // on through the band: the runs it expanded for the first rows are out of date.
  struct Write {
    const char* name;
    void (*write)(Page_Writer& w);
  };
  const Write writes[] = {
      {"a run below", [](Page_Writer& w) { w.run(20, 40, 60, 9); }},
      {"a vertical line over every row",
       [](Page_Writer& w) {
         for (int32_t y = 0; y < 32; ++y) {
           w.run(y, 60, 3, 10);
         }
       }},
      {"a pixel below", [](Page_Writer& w) { w.pixel(55, 15, 11); }},
      {"a row of several colours",
       [](Page_Writer& w) {
         w.row(25, 45, {1, 2, 3, 4, 5, 6, 7});
       }},
      {"runs stored, then a run",
       [](Page_Writer& w) {
         (void)w.image->statistics();
         w.run(30, 0, 200, 12);
       }},
      {"a clear",
       [](Page_Writer& w) {
         w.image->clear();
         w.page.pixels.assign(w.page.pixels.size(), 3);
       }},
  };
  struct Rectangle {
    int32_t x;
    int32_t width;
  };
  for (const int32_t bits : {8, 32}) {
    for (const auto& write : writes) {
      for (const auto& [x, width] : {Rectangle{0, 200}, Rectangle{37, 100}}) {
        SCOPED_TRACE(testing::Message()
                     << bits << " bits, " << write.name << ", columns " << x << " on");
        Page_Writer w(200, 64, bits, 3);
        w.run(2, 0, 150, 20);
        for (int32_t y = 0; y < 32; ++y) {
          w.run(y, 50 + y, 4, 21);
        }
        w.pixel(70, 12, 22);
        w.run(40, 10, 20, 23);
        auto reader = w.image->createRowReader(x, 0, width, 64, 0);
        ASSERT_NE(reader, nullptr);
        Ovra::DataBuffer buffer;
        for (int32_t y = 0; y < 64; ++y) {
          if (y == 10) {
            write.write(w);
          }
          ASSERT_TRUE(reader->readRow(buffer));
          ASSERT_EQ(ovra_test::unpack_row(buffer.data(), width, bits),
                    w.page.rectangle(x, y, width, 1))
              << "row " << y;
        }
      }
    }
  }
}

}  // namespace
