// An image source as the host's renderer hands one to the device: it answers band requests from
// a pixel function, rows from the band's highest y down, and keeps what it was asked.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/corra/image_source.h"
#include "platform/corra/zr_shared_image.h"

namespace lindram::test {

class Test_Image_Source {
 public:
  // The source rectangle (x_min, y_min) to (x_max, y_max), inclusive.
  Test_Image_Source(std::int32_t x_min, std::int32_t y_min, std::int32_t x_max, std::int32_t y_max);
  Test_Image_Source(const Test_Image_Source&) = delete;
  Test_Image_Source& operator=(const Test_Image_Source&) = delete;

  Image_Source source;
  // An 8-bit DCI image of the rectangle's height on this source.
  ZR_Image_Data image_data;
  ZR_Shared_Image image{&image_data};

  // The pixel at source column x and source y in the kind the request asks for: a palette
  // index or two-level code (8 and 2 bits), a page-order colour (32 bits), a bit (1 bit).
  std::function<std::uint32_t(std::int64_t x, std::int64_t y, const Image_Band_Request&)> pixel;

  // What happened, in order.
  struct Fetch {
    Image_Band_Request request;
    std::uint8_t fetching;
    std::vector<std::uint8_t> palette;       // the request's 256 entries, when it has a table
    std::vector<std::int32_t> clip_polygon;  // the request's ring, when it has one
  };
  std::vector<Fetch> fetches;
  std::vector<std::uint8_t> fetching_at_release;
  std::vector<const Image_Band*> released;

  // Band numbers (from 1) that come back null, with a status word, or without rows; a stride
  // wider by this.
  int null_band = 0;
  int status_band = 0;
  int no_rows_band = 0;
  std::int32_t extra_stride = 0;
  // Runs before a band is answered, with its number.
  std::function<void(int)> on_fetch;

 private:
  static Image_Band* fetch(Image_Band_Request* request, void* user, void** second_user);
  static void release(Image_Band* band, void* user, void* second_user);

  Image_Band m_band;
  std::vector<std::uint8_t> m_rows;
  int m_second_user_marker = 0;
};

}  // namespace lindram::test
