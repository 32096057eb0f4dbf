#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/kx80/image.h"
#include "platform/ovra/image.h"

namespace test_support {

// Every pixel of the image, row by row, one value a pixel, read through a row reader of the
// whole image as the band conversion reads a page.
std::vector<uint32_t> read_all(Ovra::Image& image);
std::vector<uint32_t> read_all(KX80::Image& image);

// The pixels of the rectangle (x, y, width, height), row by row, one value a pixel; empty when
// the image gives no reader for it.
std::vector<uint32_t> read_rectangle(Ovra::Image& image, int32_t x, int32_t y, int32_t width,
                                     int32_t height);
std::vector<uint32_t> read_rectangle(KX80::Image& image, int32_t x, int32_t y, int32_t width,
                                     int32_t height);

// Unpacks one row as a row reader hands it on into one value a pixel.
std::vector<uint32_t> unpack_row(const std::byte* row, int32_t width, int32_t bits);

}  // namespace test_support
