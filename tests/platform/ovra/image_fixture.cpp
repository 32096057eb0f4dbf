/*
 * Test helpers for Ovra images at 1, 8 or 32 bits. make_image builds a model and an initial pixel
 * and creates the image with tile size code 5. put picks the context call that matches the depth.
 * row_data packs values into the byte layout that putRow takes for that depth.
 */
#include "tests/platform/ovra/image_fixture.h"

#include <cstring>

#include "platform/ovra/data_model.h"
#include "platform/ovra/image_pixel.h"

namespace ovra_test {

std::unique_ptr<Ovra::Image> make_image(int32_t width, int32_t height, int32_t bits,
                                        uint32_t initial) {
  // The bits code follows the depth: 1 gives 0, 8 gives 1, and any other depth, 32 included, gives
  // 3.
  const int32_t code = bits == 1 ? 0 : bits == 8 ? 1 : 3;
  const Ovra::DataModel model(3, code, bits);
  Ovra::ImagePixel pixel(model);
  pixel.setValue(initial);
  return Ovra::Image::create(width, height, model, pixel, 5);
}

void put(Ovra::ImageContext& context, int32_t bits, int32_t x, int32_t y, uint32_t value) {
  switch (bits) {
    case 1: context.put1(x, y, value); break;
    case 8: context.put8(x, y, value); break;
    default: context.put32(x, y, value); break;
  }
}

std::vector<uint8_t> row_data(const std::vector<uint32_t>& values, int32_t bits) {
  // Four bytes a value plus one is enough for 32-bit rows, so the smaller depths only use the
  // front of the buffer and the rest stays zero.
  std::vector<uint8_t> data(values.size() * 4 + 1, 0);
  for (size_t i = 0; i < values.size(); ++i) {
    switch (bits) {
      // The first pixel goes in the top bit of each byte. For example, value index 9 lands in byte
      // 1 under mask 0x40.
      case 1: data[i / 8] |= static_cast<uint8_t>((values[i] & 1u) << (7 - i % 8)); break;
      case 8: data[i] = static_cast<uint8_t>(values[i]); break;
      // The copy keeps host byte order, which is how the 32-bit putRow data is read back in these
      // tests.
      default: std::memcpy(data.data() + i * 4, &values[i], 4); break;
    }
  }
  return data;
}

}  // namespace ovra_test
