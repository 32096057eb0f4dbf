// The graphics library's process-wide state, reached through the global CORRA.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/corra/corra_api.h"

class CORRA_API ZR_Corra {
 public:
  // Every write to palette data that is not shared takes the next value, so that whoever
  // cached colours can tell they are stale. Safe from any thread.
  std::uint64_t next_change() noexcept { return m_change_counter.fetch_add(1) + 1; }
  std::uint64_t change_counter() const noexcept { return m_change_counter.load(); }

 private:
  std::atomic<std::uint64_t> m_change_counter{0};
};

extern CORRA_API ZR_Corra CORRA;
