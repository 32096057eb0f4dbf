// A module with an image: string table, version resource and an entry that asks the test
// program what to answer.
#include "platform/win/module_image.h"

// Defined by the test program; null when the module is loaded by anything else.
extern "C" __attribute__((weak)) BOOL win_test_entry_hook(HINSTANCE module, DWORD reason);

namespace {

BOOL entry(HINSTANCE module, DWORD reason, void* /*reserved*/) {
  return win_test_entry_hook != nullptr ? win_test_entry_hook(module, reason) : TRUE;
}

constexpr win::StringEntry strings[] = {
    {2, u" - by %s"},
    {7, u""},
    {100, u"INTERNAL ERROR - Memory allocation"},
};
constexpr DWORD translations[] = {0x04B00409, 0x04E40407};
constexpr win::VersionResource version{{1, 2, 3, 4}, {5, 6, 7, 8}, translations};
constexpr win::ResourceTable resources{.strings = strings, .version = &version};

}  // namespace

extern "C" const win::ModuleImage lindram_module_image{&entry, &resources};

extern "C" __attribute__((visibility("default"))) int win_test_answer() { return 42; }
