// Operating system version as the Windows version query reports it.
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
