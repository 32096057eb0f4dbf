// The working row of the device's rows actions, kept from call to call: filled geometry reaches
// the device as many small rectangles, and a fresh buffer for each cost an allocation and a free
// a span. It grows when a wider row comes and goes with the device.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/corra/zr_buffer.h"

namespace lindram::device {

class Row_Buffer {
 public:
  // At least `bytes` bytes, or null when they cannot be had (what was held is let go then).
  // Memory that is large enough already is handed back as it is, contents and all.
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

// The RGB rows action's converted row, with a copy of the renderer pixels it was converted from
// and the substitution it was converted under. An image scaled up reaches the device as calls
// whose first row repeats the last row of the call before; that row is not converted again.
struct Converted_Row {
  using Substitution_Key = std::array<std::uint32_t, 7>;
  Row_Buffer page_values;
  Row_Buffer source;
  std::size_t count = 0;  // pixels both hold; 0 while they hold nothing that belongs together
  Substitution_Key key{};
};

}  // namespace lindram::device
