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

// dlopen with RTLD_NOW | RTLD_LOCAL; null with the loader's message in *error on failure.
Library open_library(const std::string& linux_path, std::string* error);

// A symbol the library itself defines; null when it is missing or only found in one of the
// library's dependencies (the system's lookup through a handle searches those too).
void* own_symbol(void* library, const char* name);

// The library's image; null when it exports none.
const ModuleImage* module_image(void* library);

}  // namespace win::detail
