#pragma once

#include <cstdint>
#include <memory>

#include "platform/ovra/image.h"
#include "tests/support/image_pixels.h"

namespace ovra_test {

using test_support::read_all;
using test_support::unpack_row;

// A 1-, 8- or 32-bit image of tile size code 5 whose pixels all start as `initial`.
std::unique_ptr<Ovra::Image> make_image(int32_t width, int32_t height, int32_t bits,
                                        uint32_t initial = 0);

}  // namespace ovra_test
