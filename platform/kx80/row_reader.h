#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/kx80/kx80_api.h"

namespace Ovra {
class RowReader;
}

namespace KX80 {

// Hands on an image's rows, top row first. A row is rowBytes() bytes: one byte a pixel for 8-bit
// images, one native 32-bit word a pixel for 32-bit images, and for one-bit images 8 pixels a
// byte, the first pixel in the top bit, padded with zero bits to whole 32-bit words.
class KX80_API RowReader {
 public:
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  [[nodiscard]] int32_t rowWidth() const;
  // 0 once the image is gone.
  [[nodiscard]] int32_t rowsAvailable() const;
  [[nodiscard]] size_t rowBytes() const;

  // Writes the next row to `destination`, which holds rowBytes() bytes. False, with nothing
  // written, when no row is left.
  bool readRow(void* destination);

 private:
  friend class Image;
  explicit RowReader(std::unique_ptr<Ovra::RowReader> reader);

  std::unique_ptr<Ovra::RowReader> m_reader;
};

}  // namespace KX80
