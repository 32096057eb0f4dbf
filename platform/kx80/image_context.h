#pragma once

#include <cstdint>
#include <memory>

#include "platform/kx80/kx80_api.h"

namespace Ovra {
class ImageContext;
}

namespace KX80 {

// Writes pixels into an image. Each value is cut to the image's depth (put1 keeps bit 0, put8
// the low byte); pixels outside the image are ignored.
class KX80_API ImageContext {
 public:
  ~ImageContext();
  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;

  void put1(int32_t x, int32_t y, uint32_t bit);
  void put8(int32_t x, int32_t y, uint32_t value);
  void put32(int32_t x, int32_t y, uint32_t value);
  // count pixels of raw row data in the image's own format, from column `column` of row `row`
  // on: one-bit data 8 pixels a byte, the first pixel in the top bit; 8-bit data one byte a
  // pixel; 32-bit data one native 32-bit word a pixel. Whole runs are far cheaper this way than
  // a pixel at a time.
  void putRow(int32_t row, int32_t column, int32_t count, const void* data);

 private:
  friend class Image;
  explicit ImageContext(std::unique_ptr<Ovra::ImageContext> context);

  std::unique_ptr<Ovra::ImageContext> m_context;
};

}  // namespace KX80
