// A language resource library whose string table lacks entry 2, the maker suffix format.
#include "platform/win/module_image.h"

namespace {

constexpr win::StringEntry kStrings[] = {
    {100, u"INTERNAL ERROR - Memory allocation"},
    {103, u"INTERNAL ERROR - Driver initialization failure"},
};

constexpr win::ResourceTable kResources = {.strings = kStrings, .version = nullptr};

}  // namespace

extern "C" __attribute__((visibility("default"))) const win::ModuleImage lindram_module_image = {
    .entry = nullptr,
    .resources = &kResources,
};
