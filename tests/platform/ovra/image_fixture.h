#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ovra/image.h"
#include "platform/ovra/image_context.h"
#include "tests/support/image_pixels.h"

namespace ovra_test {

using test_support::read_all;
using test_support::unpack_row;

// A 1-, 8- or 32-bit image of tile size code 5 whose pixels all start as `initial`.
std::unique_ptr<Ovra::Image> make_image(int32_t width, int32_t height, int32_t bits,
                                        uint32_t initial = 0);

// Writes one pixel through the put call of the image's depth.
void put(Ovra::ImageContext& context, int32_t bits, int32_t x, int32_t y, uint32_t value);

// Packs values one a pixel into putRow's data for the depth.
std::vector<uint8_t> row_data(const std::vector<uint32_t>& values, int32_t bits);

// A dense page beside the image: every write goes to both, and reads of the image, between the
// writes as well, must give the dense page's pixels.
struct Dense_Page {
  int32_t width;
  int32_t height;
  std::vector<uint32_t> pixels;

  void put(int32_t x, int32_t y, uint32_t value) {
    if (x >= 0 && y >= 0 && x < width && y < height) {
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = value;
    }
  }
  [[nodiscard]] std::vector<uint32_t> rectangle(int32_t x, int32_t y, int32_t w, int32_t h) const {
    std::vector<uint32_t> out;
    for (int32_t r = y; r < y + h; ++r) {
      for (int32_t c = x; c < x + w; ++c) {
        out.push_back(
            pixels[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c)]);
      }
    }
    return out;
  }
};

}  // namespace ovra_test
