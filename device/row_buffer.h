// The working row of the device's rows actions, kept from call to call: filled geometry reaches
// the device as many small rectangles, and a fresh buffer for each cost an allocation and a free
// a span. It grows when a wider row comes and goes with the device.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/corra/zr_buffer.h"

namespace lindram::device {

class Row_Buffer {
 public:
  // At least `bytes` bytes, or null when they cannot be had (what was held is let go then).
  void* reserve(std::size_t bytes) {
    if (m_memory && bytes <= m_bytes) return m_memory.get();
    m_memory.reset();
    m_bytes = 0;
    m_memory.reset(ZR_Allocate_Buffer(bytes));
    if (m_memory) m_bytes = bytes;
    return m_memory.get();
  }

 private:
  struct Free {
    void operator()(void* memory) const noexcept { ZR_Free_Buffer(memory); }
  };
  std::unique_ptr<void, Free> m_memory;
  std::size_t m_bytes = 0;
};

}  // namespace lindram::device
