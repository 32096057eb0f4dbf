#pragma once

#include <cstddef>
#include <memory>

#include "platform/ovra/ovra_api.h"

namespace Ovra {

// A byte buffer that row readers fill. It owns its bytes; callers look at them through data().
class OVRA_API DataBuffer {
 public:
  DataBuffer();
  // Empty when the bytes cannot be allocated.
  explicit DataBuffer(size_t size);
  ~DataBuffer();

  DataBuffer(const DataBuffer&) = delete;
  DataBuffer& operator=(const DataBuffer&) = delete;

  // Keeps the first bytes up to the smaller of both sizes; bytes added by growing are zero.
  // False, with the buffer as it was, when the new bytes cannot be allocated.
  [[nodiscard]] bool setSize(size_t size);

  [[nodiscard]] size_t size() const { return m_size; }
  [[nodiscard]] std::byte* data() { return m_bytes.get(); }
  [[nodiscard]] const std::byte* data() const { return m_bytes.get(); }

 private:
  std::unique_ptr<std::byte[]> m_bytes;
  size_t m_size = 0;
};

}  // namespace Ovra
