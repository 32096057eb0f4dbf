// The resources of the build's language (resources/<lang>/module_resources.cpp): the table
// through which the platform finds string table entries, version information, dialogs and
// bitmaps of a module by id.
#pragma once

#include "platform/win/module_image.h"

extern "C" const win::ResourceTable lindram_module_resources;
