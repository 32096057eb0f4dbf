/*
 * Wraps the system's dynamic loader. Libraries open locally with every symbol bound at once; a
 * failed open counts as lack of memory only when the message speaks of mapping or memory and a 64
 * MiB anonymous mapping also fails. A symbol is taken only when the link map that defines it is
 * the library's own, so module_image never returns an image exported by a dependency.
 */
#include "platform/win/module_lookup.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace win::detail {

void LibraryCloser::operator()(void* library) const { dlclose(library); }

Library open_library(const std::string& linux_path, std::string* error, bool* out_of_memory) {
  Library library(dlopen(linux_path.c_str(), RTLD_NOW | RTLD_LOCAL));
  // Reset first so that a successful open leaves it false.
  if (out_of_memory != nullptr) *out_of_memory = false;
  if (!library) {
    const char* message = dlerror();
    if (error != nullptr) *error = message != nullptr ? message : "cannot open " + linux_path;
    if (out_of_memory != nullptr) *out_of_memory = message != nullptr && short_of_memory(message);
  }
  return library;
}

bool short_of_memory(const char* message) {
  const std::string_view said(message);
  const bool of_memory =
      (said.find("map") != std::string_view::npos ||
       said.find("allocate") != std::string_view::npos ||
       said.find("memory") != std::string_view::npos) &&
      said.find("static TLS") == std::string_view::npos;  // a library's own limit, not memory
  if (!of_memory) return false;
  constexpr std::size_t probe_bytes = std::size_t{64} << 20;
  void* probe = mmap(nullptr, probe_bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // MAP_NORESERVE asks for no swap, so ENOMEM here means the address space is short; a probe that
  // succeeds is unmapped at once.
  if (probe == MAP_FAILED) return errno == ENOMEM;
  munmap(probe, probe_bytes);
  return false;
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
  // dlsym through a handle also searches dependencies; comparing link maps drops a symbol found
  // only there.
  return defining == own ? symbol : nullptr;
}

const ModuleImage* module_image(void* library) {
  return static_cast<const ModuleImage*>(own_symbol(library, LINDRAM_MODULE_IMAGE_SYMBOL));
}

}  // namespace win::detail
