// Inside win32.dll only: finding a module's image in a library the system loader opened.
#pragma once

#include <memory>
#include <string>

#include "platform/win/module_image.h"

namespace win::detail {

struct LibraryCloser {
  void operator()(void* library) const;
};
using Library = std::unique_ptr<void, LibraryCloser>;

// dlopen with RTLD_NOW | RTLD_LOCAL; null with the loader's message in *error on failure, and
// *out_of_memory telling whether the memory ran out (see short_of_memory).
Library open_library(const std::string& linux_path, std::string* error,
                     bool* out_of_memory = nullptr);

// Whether a load that failed with the loader's `message` failed for want of memory. The loader
// says why only in words, and "failed to map segment" does not say it at all (a file system
// mounted without execution gives it too): a message of memory or mapping counts as memory when
// the address space cannot take 64 MiB more, as much as a library and its dependencies need.
bool short_of_memory(const char* message);

// A symbol the library itself defines; null when it is missing or only found in one of the
// library's dependencies (the system's lookup through a handle searches those too).
void* own_symbol(void* library, const char* name);

// The library's image; null when it exports none.
const ModuleImage* module_image(void* library);

}  // namespace win::detail
