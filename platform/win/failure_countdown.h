// A failure made to happen on demand, for tests of the callers' error paths: armed with n, the
// n-th next call of fails() answers true (1: the very next), once. Calls on any thread count;
// each is one step of the countdown. Header only, so that a library keeps its switches to itself:
// each countdown is a value of the file whose calls it fails.
#pragma once

#include <atomic>

namespace win {

class Failure_Countdown {
 public:
  // 0 or less disarms it.
  void arm(int nth) noexcept { m_left.store(nth > 0 ? nth : 0); }

  bool fails() noexcept {
    int left = m_left.load();
    while (left > 0) {
      if (m_left.compare_exchange_weak(left, left - 1)) return left == 1;
    }
    return false;
  }

 private:
  std::atomic<int> m_left{0};  // calls left up to the one that fails; 0 when none is armed
};

}  // namespace win
