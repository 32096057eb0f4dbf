/*
 * Answers the renderer's band requests from the pixel function through two static callbacks. The
 * constructor stores `this` and the address of a private marker in the source, and fetch and
 * release cast them back and check that marker. Fetch records each request and then writes the
 * band's rows into one reused buffer, so a band keeps its contents only until the next fetch.
 * Release records the band and the fetching flag but frees nothing.
 */
#include "tests/device/staged/test_image_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace lindram::test {

Test_Image_Source::Test_Image_Source(std::int32_t x_min, std::int32_t y_min, std::int32_t x_max,
                                     std::int32_t y_max) {
  source.x_min = x_min;
  source.y_min = y_min;
  source.x_max = x_max;
  source.y_max = y_max;
  source.fetch = &Test_Image_Source::fetch;
  source.release = &Test_Image_Source::release;
  source.user_value = this;
  source.second_user_value = &m_second_user_marker;
  image_data.source = &source;
  // The rectangle is inclusive, so y from 2 to 6 gives a height of 5.
  image_data.height = y_max - y_min + 1;
  image_data.bits_per_pixel = 8;
  // When x + 3y is zero or more the value runs from 1 to 200 and is never zero, so a 1-bit band
  // has every bit set. For example, x = 5 and y = 2 give 12.
  pixel = [](std::int64_t x, std::int64_t y, const Image_Band_Request&) {
    return static_cast<std::uint32_t>((x + 3 * y) % 200 + 1);
  };
}

Image_Band* Test_Image_Source::fetch(Image_Band_Request* request, void* user, void** second_user) {
  auto& self = *static_cast<Test_Image_Source*>(user);
  EXPECT_EQ(*second_user, &self.m_second_user_marker);
  Fetch record{*request, self.source.fetching, {}, {}};
  if (request->palette != nullptr) record.palette.assign(request->palette, request->palette + 768);
  if (request->clip_polygon != nullptr) {
    record.clip_polygon.assign(request->clip_polygon,
                               request->clip_polygon + 2 * request->clip_point_count);
  }
  self.fetches.push_back(std::move(record));
  const int number = request->band_number;
  // The request is recorded and the hook runs even for the band that then comes back null.
  if (self.on_fetch) self.on_fetch(number);
  if (number == self.null_band) return nullptr;

  // The bounds are widened before subtracting, so extreme int32 bounds cannot overflow.
  const std::int64_t w = std::int64_t{request->band_x_max} - request->band_x_min + 1;
  const std::int64_t rows = std::int64_t{request->band_y_max} - request->band_y_min + 1;
  const int bits = request->bits_per_pixel;
  // A 10-pixel row takes 2 bytes at 1 bit, 40 bytes at 32 bits and 10 bytes at any other depth.
  const std::int64_t row_bytes = bits == 1 ? (w + 7) / 8 : bits == 32 ? 4 * w : w;
  const std::int64_t stride = row_bytes + self.extra_stride;
  // Bytes past row_bytes in each stride are never written, so they keep this filler.
  self.m_rows.assign(static_cast<std::size_t>(stride * rows), 0xEE);
  for (std::int64_t j = 0; j < rows; ++j) {
    const std::int64_t y = request->band_y_max - j;
    std::uint8_t* row = self.m_rows.data() + j * stride;
    // Bits are only ORed in below, so each row must start at zero.
    if (bits == 1) std::memset(row, 0, static_cast<std::size_t>(row_bytes));
    for (std::int64_t i = 0; i < w; ++i) {
      const std::uint32_t value = self.pixel(request->band_x_min + i, y, *request);
      switch (bits) {
        case 1:
          // Bits are packed most significant first: pixel 9 sets 0x40 in byte 1.
          if (value != 0) row[i / 8] = static_cast<std::uint8_t>(row[i / 8] | (0x80U >> (i % 8)));
          break;
        case 32: std::memcpy(row + 4 * i, &value, 4); break;
        default: row[i] = static_cast<std::uint8_t>(value); break;
      }
    }
  }
  self.m_band = {self.m_rows.data(), static_cast<std::int32_t>(stride), 0, 0};
  if (number == self.status_band) self.m_band.status2 = 1;
  if (number == self.no_rows_band) self.m_band.rows = nullptr;
  return &self.m_band;
}

void Test_Image_Source::release(Image_Band* band, void* user, void* second_user) {
  auto& self = *static_cast<Test_Image_Source*>(user);
  EXPECT_EQ(second_user, &self.m_second_user_marker);
  self.fetching_at_release.push_back(self.source.fetching);
  self.released.push_back(band);
}

}  // namespace lindram::test
