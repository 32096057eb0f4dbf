/*
 * Reads Ovra and KX80 images through their row readers. Each row comes back as a buffer, and
 * unpack_row turns it into one 32-bit value per pixel. The rectangle reads join the rows top to
 * bottom. read_all reads the whole image and throws when the result is empty.
 */
#include "tests/support/image_pixels.h"

#include <cstring>
#include <stdexcept>

#include "platform/kx80/row_reader.h"
#include "platform/ovra/data_buffer.h"
#include "platform/ovra/data_model.h"
#include "platform/ovra/row_reader.h"

namespace test_support {

std::vector<uint32_t> unpack_row(const std::byte* row, int32_t width, int32_t bits) {
  std::vector<uint32_t> values(static_cast<size_t>(width));
  for (size_t x = 0; x < values.size(); ++x) {
    switch (bits) {
      // Pixels are packed most significant bit first. Pixel 0 is bit 7 of byte 0, and pixel 9 is
      // bit 6 of byte 1.
      case 1: values[x] = (std::to_integer<uint32_t>(row[x / 8]) >> (7 - x % 8)) & 1u; break;
      case 8: values[x] = std::to_integer<uint32_t>(row[x]); break;
      // Any depth other than 1 or 8 is read as four bytes a pixel, copied in the host's byte
      // order.
      default: std::memcpy(&values[x], row + x * 4, 4); break;
    }
  }
  return values;
}

std::vector<uint32_t> read_rectangle(Ovra::Image& image, int32_t x, int32_t y, int32_t width,
                                     int32_t height) {
  auto reader = image.createRowReader(x, y, width, height, 0);
  if (!reader) return {};
  Ovra::DataBuffer buffer;
  std::vector<uint32_t> pixels;
  // The Ovra reader fills a DataBuffer it manages itself. The KX80 reader below fills a caller
  // buffer sized by rowBytes.
  while (reader->readRow(buffer)) {
    // Unpacking only width pixels drops any padding at the end of a row.
    const auto row = unpack_row(buffer.data(), width, image.model().pixelBits());
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  return pixels;
}

std::vector<uint32_t> read_rectangle(KX80::Image& image, int32_t x, int32_t y, int32_t width,
                                     int32_t height) {
  auto reader = image.createRowReader(x, y, width, height);
  if (!reader) return {};
  std::vector<std::byte> buffer(reader->rowBytes());
  std::vector<uint32_t> pixels;
  while (reader->readRow(buffer.data())) {
    const auto row = unpack_row(buffer.data(), width, image.bits());
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  return pixels;
}

namespace {

template <class Image>
std::vector<uint32_t> read_whole(Image& image) {
  auto pixels = read_rectangle(image, 0, 0, image.width(), image.height());
  // An empty result is taken to mean no reader, so an image with zero width or height also throws
  // here.
  if (pixels.empty()) throw std::runtime_error("no row reader");
  return pixels;
}

}  // namespace

std::vector<uint32_t> read_all(Ovra::Image& image) { return read_whole(image); }
std::vector<uint32_t> read_all(KX80::Image& image) { return read_whole(image); }

}  // namespace test_support
