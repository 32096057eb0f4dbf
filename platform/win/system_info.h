// Operating system version as the Windows version query reports it, and the processors the
// process may run on.
#pragma once

#include "platform/win/types.h"

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOW) == 276);

inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// Requires dwOSVersionInfoSize == sizeof(OSVERSIONINFOW); reports Windows 10.0 build 19045.
BOOL GetVersionExW(OSVERSIONINFOW* info);

namespace win {

// The processors the calling thread may run on (its affinity mask, as a process started under
// taskset has it), at least 1; 1 when the system does not say.
[[nodiscard]] int processors_available();

}  // namespace win
