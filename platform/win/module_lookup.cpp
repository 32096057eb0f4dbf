#include "platform/win/module_lookup.h"

#include <dlfcn.h>
#include <link.h>

namespace win::detail {

void LibraryCloser::operator()(void* library) const { dlclose(library); }

Library open_library(const std::string& linux_path, std::string* error) {
  Library library(dlopen(linux_path.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!library && error != nullptr) {
    const char* message = dlerror();
    *error = message != nullptr ? message : "cannot open " + linux_path;
  }
  return library;
}

void* own_symbol(void* library, const char* name) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) return nullptr;
  link_map* own = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &own) != 0) return nullptr;
  Dl_info info{};
  link_map* defining = nullptr;
  if (dladdr1(symbol, &info, reinterpret_cast<void**>(&defining), RTLD_DL_LINKMAP) == 0)
    return nullptr;
  return defining == own ? symbol : nullptr;
}

const ModuleImage* module_image(void* library) {
  return static_cast<const ModuleImage*>(own_symbol(library, LINDRAM_MODULE_IMAGE_SYMBOL));
}

}  // namespace win::detail
