#include "host/host_image_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace lindram::host {
namespace {

// 2 x 2: red, black / blue, transparent grey; shown 2 device pixels a pixel on x 10 to 13,
// y 20 to 23 (image row 0 at the top, y 22 and 23).
std::shared_ptr<const Png_Image> two_by_two() {
  auto image = std::make_shared<Png_Image>();
  image->kind = Png_Image::Kind::indexed;
  image->width = 2;
  image->height = 2;
  image->palette.assign(256, pack_rgba(0, 0, 0, 255));
  image->palette[0] = pack_rgba(255, 0, 0, 255);
  image->palette[1] = pack_rgba(0, 0, 0, 255);
  image->palette[2] = pack_rgba(0, 0, 255, 255);
  image->palette[3] = pack_rgba(128, 128, 128, 0);
  image->indices = {0, 1, 2, 3};
  return image;
}

struct Fixture {
  Fixture() : source(two_by_two(), 10, 20, 13, 23, map()) {}
  static const double (&map())[9] {
    static double m[9];
    Host_Image_Source::placement_map(10, 24, 14, 20, 2, 2, m);
    return m;
  }
  Image_Band_Request request(int32_t kind, int16_t bits) {
    Image_Band_Request r{};
    r.band_x_min = 10;
    r.band_y_min = 20;
    r.band_x_max = 13;
    r.band_y_max = 23;
    r.request_value = source.record().request_value;
    std::copy(std::begin(source.record().map), std::end(source.record().map), r.map);
    r.pixel_kind = kind;
    r.bits_per_pixel = bits;
    r.stamp = 1;
    return r;
  }
  Image_Band* fetch(Image_Band_Request& r) {
    Image_Source& record = source.record();
    return record.fetch(&r, record.user_value, &record.second_user_value);
  }
  Host_Image_Source source;
};

TEST(HostImageSource, DeliversEachKindTopRowFirst) {
  Fixture f;
  EXPECT_EQ(f.source.record().transparent_marked, 1);

  // RGB in page order; the transparent pixel has fourth byte 0.
  auto rgb = f.request(IMAGE_KIND_RGB, 32);
  std::memcpy(rgb.transparent, "\x2A\x4E\x57", 3);
  const Image_Band* band = f.fetch(rgb);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->stride, 16);
  const auto rgba_at = [&](int column, int row) {
    uint32_t v = 0;
    std::memcpy(&v, band->rows + row * band->stride + 4 * column, 4);
    return v;
  };
  EXPECT_EQ(rgba_at(0, 0), pack_rgba(255, 0, 0, 255));  // y 23: image row 0
  EXPECT_EQ(rgba_at(3, 1), pack_rgba(0, 0, 0, 255));
  EXPECT_EQ(rgba_at(1, 2), pack_rgba(0, 0, 255, 255));  // y 21: image row 1
  EXPECT_EQ(rgba_at(3, 3) >> 24, 0u);
  // The map is the request's: one moved by an image column shows black where red was.
  auto moved = rgb;
  moved.map[2] += 1;
  band = f.fetch(moved);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(rgba_at(0, 0), pack_rgba(0, 0, 0, 255));

  // Indexed: the nearest table entry, never the transparent index, which transparent pixels get.
  std::vector<uint8_t> table(256 * 3, 0);
  std::fill(table.begin(), table.end(), uint8_t{200});
  const uint8_t pure_red[3] = {255, 0, 0};
  std::memcpy(&table[3 * 254], pure_red, 3);  // the transparent index would match red exactly
  std::memcpy(&table[3 * 9], "\xF0\x00\x00", 3);
  auto indexed = f.request(IMAGE_KIND_INDEXED, 8);
  indexed.palette = table.data();
  request_int16(indexed.transparent, 254);
  band = f.fetch(indexed);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->stride, 4);
  EXPECT_EQ(band->rows[0], 9);
  EXPECT_EQ(band->rows[3 * band->stride + 3], 254);

  // Two-level: black pixels take the code at 56, every other colour the code at 48 (the device's
  // black: red, green and blue 0), transparent ones 52's.
  auto two_level = f.request(IMAGE_KIND_INDEXED, 2);
  two_level.palette = table.data();
  request_int16(two_level.background, 2);
  request_int16(two_level.transparent, 0);
  request_int16(two_level.foreground, 1);
  band = f.fetch(two_level);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->rows[0], 2);                     // red is not black
  EXPECT_EQ(band->rows[2], 1);                     // black
  EXPECT_EQ(band->rows[3 * band->stride + 3], 0);  // transparent

  // One bit: eight pixels a byte, the first in the top bit; rows of whole 32-bit words.
  auto one_bit = f.request(IMAGE_KIND_ONE_BIT, 1);
  request_int16(one_bit.foreground, 1);
  band = f.fetch(one_bit);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->stride, 4);
  EXPECT_EQ(band->rows[0], 0x30);                 // red, red, black, black
  EXPECT_EQ(band->rows[3 * band->stride], 0x00);  // blue, blue, then transparent
}

TEST(HostImageSource, KeyColourClipAndRefusals) {
  // An opaque pixel of the key colour is moved off it.
  auto image = std::make_shared<Png_Image>();
  image->width = 1;
  image->height = 1;
  image->pixels = {pack_rgba(0x2A, 0x4E, 0x57, 255)};
  double map[9];
  Host_Image_Source::placement_map(0, 4, 4, 0, 1, 1, map);
  Host_Image_Source source(image, 0, 0, 3, 3, map);
  EXPECT_EQ(source.record().transparent_marked, 0);
  Image_Band_Request r{};
  r.band_x_max = 3;
  r.band_y_max = 3;
  r.request_value = source.record().request_value;
  std::copy(std::begin(source.record().map), std::end(source.record().map), r.map);
  r.pixel_kind = IMAGE_KIND_RGB;
  r.bits_per_pixel = 32;
  std::memcpy(r.transparent, "\x2A\x4E\x57", 3);
  // Clip: the triangle (0, 0), (3, 0), (0, 3): (3, 3) lies outside.
  const int32_t clip[] = {0, 0, 3, 0, 0, 3, 0, 0};
  r.clip_polygon = clip;
  r.clip_point_count = 4;
  r.clip_contour_count = 1;
  Image_Source& record = source.record();
  const Image_Band* band = record.fetch(&r, record.user_value, &record.second_user_value);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->rows[0 * band->stride + 4 * 3 + 3], 0);  // (3, 3): outside the clip
  const uint8_t* inside = band->rows + 3 * band->stride;   // (0, 0)
  EXPECT_EQ(inside[3], 255);
  EXPECT_NE(std::memcmp(inside, "\x2A\x4E\x57", 3), 0);

  struct Case {
    const char* name;
    Image_Band_Request request;
  };
  std::vector<Case> refused;
  refused.push_back({"another source", r});
  refused.back().request.request_value += 1;
  refused.push_back({"another sampling", r});
  refused.back().request.request_short = 1;
  refused.push_back({"band beyond the image", r});
  refused.back().request.band_y_max = 4;
  refused.push_back({"unknown kind", r});
  refused.back().request.bits_per_pixel = 16;
  refused.push_back({"indexed without a table", r});
  refused.back().request.pixel_kind = IMAGE_KIND_INDEXED;
  refused.back().request.bits_per_pixel = 8;
  for (Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(record.fetch(&c.request, record.user_value, &record.second_user_value), nullptr);
  }
}

TEST(HostImageSource, InjectedFaultsHitTheirBand) {
  auto image = two_by_two();
  double map[9];
  Host_Image_Source::placement_map(0, 4, 4, 0, 2, 2, map);
  struct Case {
    Host_Image_Source::Fault fault;
    bool band;
    int16_t status;
    int32_t stride;
  };
  for (const Case& c : {Case{Host_Image_Source::Fault::no_band, false, 0, 0},
                        Case{Host_Image_Source::Fault::status_word, true, 1, 16},
                        Case{Host_Image_Source::Fault::wide_stride, true, 0, 16 + 64}}) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    Host_Image_Source source(image, 0, 0, 3, 3, map);
    source.inject(c.fault, 2);
    source.record_events(true);
    Image_Band_Request r{};
    r.band_x_max = 3;
    r.band_y_max = 3;
    r.request_value = source.record().request_value;
    std::copy(std::begin(source.record().map), std::end(source.record().map), r.map);
    r.pixel_kind = IMAGE_KIND_RGB;
    r.bits_per_pixel = 32;
    Image_Source& record = source.record();
    record.fetching = 1;
    const Image_Band* first = record.fetch(&r, record.user_value, &record.second_user_value);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->stride, 16);
    EXPECT_EQ(first->status, 0);
    const Image_Band* second = record.fetch(&r, record.user_value, &record.second_user_value);
    EXPECT_EQ(second != nullptr, c.band);
    if (second != nullptr) {
      EXPECT_EQ(second->status, c.status);
      EXPECT_EQ(second->stride, c.stride);
      // The wide band still holds its rows at its stride.
      uint32_t top_left = 0;
      std::memcpy(&top_left, second->rows + 3 * second->stride, 4);
      EXPECT_EQ(top_left, pack_rgba(0, 0, 255, 255));
    }
    record.fetching = 0;
    record.release(nullptr, record.user_value, record.second_user_value);
    ASSERT_EQ(source.events().size(), 3u);
    EXPECT_TRUE(source.events()[0].fetch);
    EXPECT_EQ(source.events()[0].fetching, 1);
    EXPECT_FALSE(source.events()[2].fetch);
    EXPECT_EQ(source.events()[2].fetching, 0);
  }
}

}  // namespace
}  // namespace lindram::host
