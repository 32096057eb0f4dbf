#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ovra/image.h"

namespace ovra_test {

// A 1-, 8- or 32-bit image of tile size code 5 whose pixels all start as `initial`.
std::unique_ptr<Ovra::Image> make_image(int32_t width, int32_t height, int32_t bits,
                                        uint32_t initial = 0);

// Every pixel of the image, row by row, read through a row reader of the whole image.
std::vector<uint32_t> read_all(Ovra::Image& image);

// Unpacks one row as a row reader hands it on into one value a pixel.
std::vector<uint32_t> unpack_row(const std::byte* row, int32_t width, int32_t bits);

}  // namespace ovra_test
