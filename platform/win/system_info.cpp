/*
 * Answers the version query with fixed Windows 10 values and counts the processors that the
 * calling thread's affinity allows.
 */
#include "platform/win/system_info.h"

#include <sched.h>

#include <algorithm>
#include <iterator>

#include "platform/win/last_error.h"

BOOL GetVersionExW(OSVERSIONINFOW* info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  info->dwMajorVersion = 10;
  info->dwMinorVersion = 0;
  info->dwBuildNumber = 19045;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::fill(std::begin(info->szCSDVersion), std::end(info->szCSDVersion), u'\0');
  return TRUE;
}

namespace win {

int processors_available() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Pid 0 asks about the calling thread; a failed query counts as one processor.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

}  // namespace win
