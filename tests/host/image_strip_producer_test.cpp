// The strips of images the host scales itself, made on a thread of their own.
#include "host/image_strip_producer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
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

// One column of `rows` opaque colours, each its own, stretched over width x height device pixels.
Strip_Recipe column_of_colours(int32_t rows, int32_t width, int32_t height) {
  auto image = std::make_shared<Png_Image>();
  image->width = 1;
  image->height = rows;
  for (int32_t k = 0; k < rows; ++k) {
    image->pixels.push_back(
        pack_rgba(static_cast<uint8_t>(k), static_cast<uint8_t>(k >> 8), 7, 255));
  }
  Strip_Recipe recipe;
  recipe.image = image;
  Host_Image_Source::placement_map(0, height, width, 0, 1, rows, recipe.map);
  recipe.x1 = width - 1;
  recipe.y1 = height - 1;
  return recipe;
}

TEST(ImageStripProducer, StripsComeTopFirstAndCoverEveryRowOnce) {
  // 600 pixels of 4 bytes: 218 rows' bytes a strip. A DCI image's strip is one call of rows one
  // after another (1900 rows: nine strips, round the kept strips twice); rows for the rows action
  // keep each image row's bytes once a strip, and the device rows that repeat it are calls on
  // those bytes.
  const int32_t width = 600;
  const int32_t height = 1900;
  struct Case {
    const char* name;
    Strip_Recipe::Form form;
    int32_t image_rows;
    int strips;
  };
  const Case cases[] = {
      {"rgb, 2 image rows", Strip_Recipe::Form::rgb, 2, 9},
      {"rgb, 950 image rows", Strip_Recipe::Form::rgb, 950, 9},
      {"rows, 2 image rows", Strip_Recipe::Form::rows, 2, 1},
      {"rows, 950 image rows, each on 2 device rows", Strip_Recipe::Form::rows, 950, 5},
      {"rows, 1900 image rows", Strip_Recipe::Form::rows, 1900, 9},
  };
  for (const Case& c : cases) {
    for (const bool own_thread : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (own_thread ? ", own thread" : ", inline"));
      Strip_Recipe recipe = column_of_colours(c.image_rows, width, height);
      const Row_Sampler sampler(*recipe.image, recipe.map, 0, width);
      recipe.form = c.form;
      Image_Strip_Producer producer(std::move(recipe), own_thread);
      int32_t next_top = height - 1;
      int strips = 0;
      while (const Ready_Strip* strip = producer.next()) {
        ++strips;
        if (c.form == Strip_Recipe::Form::rgb) {
          ASSERT_EQ(strip->calls.size(), 1u);
        }
        std::map<size_t, int64_t> image_row_at;  // offset of a row's bytes: the image row
        size_t bytes = 0;
        for (const Strip_Call& call : strip->calls) {
          ASSERT_EQ(call.top, next_top);
          EXPECT_EQ(call.left, 0);
          EXPECT_EQ(call.right, width - 1);
          ASSERT_EQ(call.stride, 4u * width);
          for (int32_t y = call.top; y >= call.bottom; --y) {
            const int32_t row = call.top - y;
            const size_t offset = call.offset + call.stride * static_cast<size_t>(row);
            const auto [at, added] = image_row_at.emplace(offset, sampler.image_row(y));
            ASSERT_EQ(at->second, sampler.image_row(y)) << "bytes of another image row, row " << y;
            if (added) bytes += call.stride;
            std::vector<uint32_t> colours(static_cast<size_t>(width));
            sampler.row(y, colours.data());
            const uint32_t c0 = colours[0];
            const uint32_t expected =
                0xFF000000u | (c0 & 0xFFu) << 16 | (c0 & 0xFF00u) | (c0 >> 16 & 0xFFu);
            ASSERT_EQ(pixel_at(*strip, call, row, 0), expected) << "row " << y;
            ASSERT_EQ(pixel_at(*strip, call, row, width - 1), expected) << "row " << y;
          }
          next_top = call.bottom - 1;
        }
        EXPECT_LE(bytes, size_t{512} << 10);
        if (c.form == Strip_Recipe::Form::rows) {
          std::set<int64_t> image_rows;
          for (const auto& [offset, image_row] : image_row_at) image_rows.insert(image_row);
          EXPECT_EQ(image_rows.size(), image_row_at.size()) << "an image row made twice";
        }
      }
      EXPECT_EQ(next_top, -1);
      EXPECT_EQ(strips, c.strips);
      EXPECT_EQ(producer.next(), nullptr);
    }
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
    for (const bool own_thread : {true, false}) {
      Image_Strip_Producer producer(stretched(2000, 4000), own_thread);
      for (int k = 0; k < taken; ++k) ASSERT_NE(producer.next(), nullptr);
    }
  }
}

}  // namespace
}  // namespace lindram::host
