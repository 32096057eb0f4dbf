/*
 * Checks that win::processors_available counts the CPUs in the calling thread's affinity mask:
 * first against the mask the test starts with, then from new threads pinned to the first one and
 * the first two allowed CPUs.
 */
#include "platform/win/system_info.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

namespace {

// The count follows the thread's affinity, as under taskset, not the processors the machine has.
TEST(ProcessorsAvailable, AreThoseTheAffinityAllows) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<std::size_t> allowed;
  for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) allowed.push_back(cpu);
  }
  EXPECT_EQ(win::processors_available(), static_cast<int>(allowed.size()));

  // Each pinning happens in a thread of its own, so the test thread keeps its mask, and counted is
  // read only after join.
  for (std::size_t pinned = 1; pinned <= 2 && pinned <= allowed.size(); ++pinned) {
    int counted = 0;
    std::thread([&] {
      cpu_set_t some;
      CPU_ZERO(&some);
      for (std::size_t k = 0; k < pinned; ++k) CPU_SET(allowed[k], &some);
      ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
      counted = win::processors_available();
    }).join();
    EXPECT_EQ(counted, static_cast<int>(pinned));
  }
}

}  // namespace
