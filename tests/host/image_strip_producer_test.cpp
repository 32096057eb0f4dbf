// The strips of images the host scales itself, made on a thread of their own.
#include "host/image_strip_producer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace lindram::host {
namespace {

// One column, two rows: red over blue, opaque.
std::shared_ptr<const Png_Image> red_over_blue() {
  auto image = std::make_shared<Png_Image>();
  image->width = 1;
  image->height = 2;
  image->pixels = {pack_rgba(255, 0, 0, 255), pack_rgba(0, 0, 255, 255)};
  return image;
}

// The image stretched over device pixels 0..width-1 and 0..height-1.
Strip_Recipe stretched(int32_t width, int32_t height) {
  Strip_Recipe recipe;
  recipe.image = red_over_blue();
  Host_Image_Source::placement_map(0, height, width, 0, 1, 2, recipe.map);
  recipe.x1 = width - 1;
  recipe.y1 = height - 1;
  return recipe;
}

uint32_t pixel_at(const Ready_Strip& strip, const Strip_Call& call, int32_t row, int32_t column) {
  uint32_t value = 0;
  std::memcpy(&value,
              strip.bytes.data() + call.offset + call.stride * static_cast<size_t>(row) +
                  4 * static_cast<size_t>(column),
              4);
  return value;
}

TEST(ImageStripProducer, StripsComeTopFirstAndCoverEveryRowOnce) {
  // 600 pixels of 4 bytes make strips of 218 rows: nine strips go round the kept strips twice.
  const int32_t width = 600;
  const int32_t height = 1900;
  struct Case {
    const char* name;
    Strip_Recipe::Form form;
    uint32_t red;  // as the form writes red and blue
    uint32_t blue;
  };
  const Case cases[] = {
      {"rgb: blue, green, red, alpha", Strip_Recipe::Form::rgb, 0xFFFF0000u, 0xFF0000FFu},
      {"rows of an RGB page", Strip_Recipe::Form::rows, 0xFFFF0000u, 0xFF0000FFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strip_Recipe recipe = stretched(width, height);
    recipe.form = c.form;
    Image_Strip_Producer producer(std::move(recipe));
    int32_t next_top = height - 1;
    int strips = 0;
    while (const Ready_Strip* strip = producer.next()) {
      ++strips;
      ASSERT_EQ(strip->calls.size(), 1u);
      const Strip_Call& call = strip->calls.front();
      EXPECT_EQ(call.top, next_top);
      EXPECT_EQ(call.left, 0);
      EXPECT_EQ(call.right, width - 1);
      EXPECT_LE(static_cast<size_t>(call.top - call.bottom + 1) * call.stride, size_t{512} << 10);
      for (int32_t y = call.top; y >= call.bottom; --y) {
        const uint32_t expected = y >= height / 2 ? c.red : c.blue;
        const int32_t row = call.top - y;
        ASSERT_EQ(pixel_at(*strip, call, row, 0), expected) << "row " << y;
        ASSERT_EQ(pixel_at(*strip, call, row, width - 1), expected) << "row " << y;
      }
      next_top = call.bottom - 1;
    }
    EXPECT_EQ(next_top, -1);
    EXPECT_EQ(strips, 9);
    EXPECT_EQ(producer.next(), nullptr);
  }
}

TEST(ImageStripProducer, StopsWhenTheCallerLeavesEarly) {
  // A device error leaves the image half drawn: the producer, waiting for a strip to be free,
  // is stopped and let go of.
  for (const int taken : {0, 1, 3}) {
    Image_Strip_Producer producer(stretched(2000, 4000));
    for (int k = 0; k < taken; ++k) ASSERT_NE(producer.next(), nullptr);
  }
}

}  // namespace
}  // namespace lindram::host
