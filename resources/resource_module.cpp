// The language resource library carries resources only: no entry, no code of its own.
#include "resources/module_resources.h"

extern "C" __attribute__((visibility("default"))) const win::ModuleImage lindram_module_image = {
    .entry = nullptr,
    .resources = &lindram_module_resources,
};
