/*
 * Implements the resizable byte buffer. setSize builds the new array first and swaps it in only
 * once every step has succeeded, so a failed resize leaves the old bytes and size as they were.
 */
#include "platform/ovra/data_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/ovra/fault.h"

namespace Ovra {

DataBuffer::DataBuffer() = default;

// The result is dropped: on failure the buffer simply stays at size zero.
DataBuffer::DataBuffer(size_t size) { (void)setSize(size); }

DataBuffer::~DataBuffer() = default;

bool DataBuffer::setSize(size_t size) {
  if (size == m_size) {
    return true;
  }
  std::unique_ptr<std::byte[]> bytes;
  if (size > 0) {
    // While currentFault() reports no_storage, every non-zero resize fails as a failed allocation
    // would.
    if (currentFault() == Fault::no_storage) {
      return false;
    }
    bytes.reset(new (std::nothrow) std::byte[size]);
    if (!bytes) {
      return false;
    }
  }
  // Growing from 4 to 10 bytes keeps 4 and zeroes 6; shrinking to 0 leaves the array null.
  const size_t kept = std::min(size, m_size);
  if (kept > 0) {
    std::memcpy(bytes.get(), m_bytes.get(), kept);
  }
  if (size > kept) {
    std::memset(bytes.get() + kept, 0, size - kept);
  }
  m_bytes = std::move(bytes);
  m_size = size;
  return true;
}

}  // namespace Ovra
