#include "tests/platform/ovra/image_fixture.h"

#include "platform/ovra/data_model.h"
#include "platform/ovra/image_pixel.h"

namespace ovra_test {

std::unique_ptr<Ovra::Image> make_image(int32_t width, int32_t height, int32_t bits,
                                        uint32_t initial) {
  const int32_t code = bits == 1 ? 0 : bits == 8 ? 1 : 3;
  const Ovra::DataModel model(3, code, bits);
  Ovra::ImagePixel pixel(model);
  pixel.setValue(initial);
  return Ovra::Image::create(width, height, model, pixel, 5);
}

}  // namespace ovra_test
