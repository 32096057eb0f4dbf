#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/ovra/ovra_api.h"

namespace Ovra {

class DataBuffer;
class Image;

namespace detail {
class Tile_Store;
struct Band_Runs;
}  // namespace detail

// Hands on the rows of a rectangle of an image, top row first. A row is rowBytes() bytes: one
// byte a pixel for 8-bit images, one native 32-bit word a pixel for 32-bit images, and for
// one-bit images 8 pixels a byte, the first pixel in the top bit, padded with zero bits to whole
// 32-bit words.
class OVRA_API RowReader {
 public:
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  [[nodiscard]] int32_t rowWidth() const { return m_width; }
  // 0 once the image is gone.
  [[nodiscard]] int32_t rowsAvailable() const {
    return m_store == nullptr ? 0 : m_height - m_next_row;
  }
  [[nodiscard]] size_t rowBytes() const { return m_row_bytes; }

  // Writes the next row to the start of the buffer, growing the buffer first if it is smaller
  // than a row. False, with the buffer untouched and the row still to come, when no row is left
  // or the buffer cannot grow.
  bool readRow(DataBuffer& buffer);
  // Writes the next row to `destination`, which holds rowBytes() bytes. False, with nothing
  // written, when no row is left.
  bool readRow(std::byte* destination);

 private:
  friend class Image;
  friend class detail::Tile_Store;
  RowReader(detail::Tile_Store& store, int32_t x, int32_t y, int32_t width, int32_t height,
            size_t row_bytes);

  void cut_loose();

  detail::Tile_Store* m_store;
  int32_t m_x;
  int32_t m_y;
  int32_t m_width;
  int32_t m_height;
  int32_t m_next_row = 0;
  size_t m_row_bytes;
  // The runs the image recorded in the band of the rows being read.
  std::unique_ptr<detail::Band_Runs> m_runs;
};

}  // namespace Ovra
