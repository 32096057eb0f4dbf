#include "host/processors.h"

#include <sched.h>

namespace lindram::host {

bool several_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return false;
  return CPU_COUNT(&set) > 1;
}

}  // namespace lindram::host
