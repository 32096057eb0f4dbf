// A module without an image, depending on win32.dll.
#include "platform/win/system_info.h"

extern "C" __attribute__((visibility("default"))) BOOL plain_version(OSVERSIONINFOW* info) {
  return GetVersionExW(info);
}
