#include "tests/support/image_pixels.h"

#include <cstring>
#include <stdexcept>

#include "platform/ovra/data_buffer.h"
#include "platform/ovra/data_model.h"
#include "platform/ovra/row_reader.h"

namespace test_support {

std::vector<uint32_t> unpack_row(const std::byte* row, int32_t width, int32_t bits) {
  std::vector<uint32_t> values(static_cast<size_t>(width));
  for (size_t x = 0; x < values.size(); ++x) {
    switch (bits) {
      case 1: values[x] = (std::to_integer<uint32_t>(row[x / 8]) >> (7 - x % 8)) & 1u; break;
      case 8: values[x] = std::to_integer<uint32_t>(row[x]); break;
      default: std::memcpy(&values[x], row + x * 4, 4); break;
    }
  }
  return values;
}

std::vector<uint32_t> read_all(Ovra::Image& image) {
  auto reader = image.createRowReader(0, 0, image.width(), image.height(), 0);
  if (!reader) {
    throw std::runtime_error("no row reader");
  }
  Ovra::DataBuffer buffer;
  std::vector<uint32_t> pixels;
  while (reader->readRow(buffer)) {
    const auto row = unpack_row(buffer.data(), image.width(), image.model().pixelBits());
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  return pixels;
}

}  // namespace test_support
