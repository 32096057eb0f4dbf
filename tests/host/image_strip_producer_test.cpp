// The strips of images the host scales itself, made on a thread of their own.
#include "host/image_strip_producer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/corra/zr_contour_set_data.h"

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

// Every pixel of both forms against the sampler's colours, on an image of mixed alpha and widths
// that leave a part of a vector over; rows also under a clip with a hole, whose pixels go exactly
// where point_inside holds.
TEST(ImageStripProducer, EveryPixelIsConvertedAndHiddenAsItsColourSays) {
  auto image = std::make_shared<Png_Image>();
  image->width = 7;
  image->height = 3;
  const uint8_t alphas[] = {255, 0, 127, 128, 200, 1};
  for (uint32_t k = 0; k < 21; ++k) {
    image->pixels.push_back(pack_rgba(static_cast<uint8_t>(10 * k), static_cast<uint8_t>(k + 1),
                                      static_cast<uint8_t>(255 - k), alphas[k % 6]));
  }
  ZR_Contour_Set_Data clip;
  const std::vector<ZR_DCI_Float_Point> outer{{2.5F, 1.2F, 0}, {40.7F, 3.3F, 0}, {30.1F, 27.9F, 0}};
  const std::vector<ZR_DCI_Float_Point> hole{{12, 6, 0}, {25, 8, 0}, {20, 15, 0}};
  clip.add_contour(outer);
  clip.add_contour(hole);
  for (const int32_t width : {13, 43}) {
    for (const bool clipped : {false, true}) {
      for (const auto form : {Strip_Recipe::Form::rgb, Strip_Recipe::Form::rows}) {
        if (clipped && form == Strip_Recipe::Form::rgb) continue;
        SCOPED_TRACE(testing::Message() << width << (clipped ? " clipped " : " ")
                                        << (form == Strip_Recipe::Form::rgb ? "rgb" : "rows"));
        Strip_Recipe recipe;
        recipe.image = image;
        const int32_t height = 29;
        Host_Image_Source::placement_map(0, height, width, 0, 7, 3, recipe.map);
        recipe.x1 = width - 1;
        recipe.y1 = height - 1;
        recipe.form = form;
        if (clipped) recipe.clip = &clip;
        const Row_Sampler sampler(*image, recipe.map, 0, width);
        Image_Strip_Producer producer(std::move(recipe));
        std::vector<int> written(static_cast<size_t>(width * height), 0);
        while (const Ready_Strip* strip = producer.next()) {
          for (const Strip_Call& call : strip->calls) {
            for (int32_t y = call.top; y >= call.bottom; --y) {
              std::vector<uint32_t> colours(static_cast<size_t>(width));
              sampler.row(y, colours.data());
              for (int32_t x = call.left; x <= call.right; ++x) {
                const uint32_t c = colours[static_cast<size_t>(x)];
                const bool shown = (c >> 24) >= 128;
                const uint32_t bgr = (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
                const uint32_t want = form == Strip_Recipe::Form::rgb
                                          ? bgr | (shown ? 0xFF000000u : 0u)
                                          : bgr | 0xFF000000u;
                ASSERT_EQ(pixel_at(*strip, call, call.top - y, x - call.left), want)
                    << x << ", " << y;
                ++written[static_cast<size_t>(y * width + x)];
              }
            }
          }
        }
        for (int32_t y = 0; y < height; ++y) {
          std::vector<uint32_t> colours(static_cast<size_t>(width));
          sampler.row(y, colours.data());
          for (int32_t x = 0; x < width; ++x) {
            const bool shown = (colours[static_cast<size_t>(x)] >> 24) >= 128 &&
                               (!clipped || clip.point_inside({static_cast<float>(x),
                                                               static_cast<float>(y), 0.0F}));
            const int want = form == Strip_Recipe::Form::rgb || shown ? 1 : 0;
            ASSERT_EQ(written[static_cast<size_t>(y * width + x)], want) << x << ", " << y;
          }
        }
      }
    }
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
