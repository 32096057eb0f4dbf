#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ovra/image.h"

namespace test_support {

// Every pixel of the image, row by row, one value a pixel, read through a row reader of the
// whole image as the band conversion reads a page.
std::vector<uint32_t> read_all(Ovra::Image& image);

// Unpacks one row as a row reader hands it on into one value a pixel.
std::vector<uint32_t> unpack_row(const std::byte* row, int32_t width, int32_t bits);

}  // namespace test_support
