#include "platform/ovra/data_buffer.h"

#include <algorithm>
#include <cstring>

namespace Ovra {

DataBuffer::DataBuffer() = default;

DataBuffer::DataBuffer(size_t size) { setSize(size); }

DataBuffer::~DataBuffer() = default;

void DataBuffer::setSize(size_t size) {
  if (size == m_size) {
    return;
  }
  auto bytes = size == 0 ? nullptr : std::make_unique_for_overwrite<std::byte[]>(size);
  const size_t kept = std::min(size, m_size);
  if (kept > 0) {
    std::memcpy(bytes.get(), m_bytes.get(), kept);
  }
  if (size > kept) {
    std::memset(bytes.get() + kept, 0, size - kept);
  }
  m_bytes = std::move(bytes);
  m_size = size;
}

}  // namespace Ovra
