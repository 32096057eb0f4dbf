// The English build's resources: its string table and version information. The driver library
// and its language resource library both carry them. Entries 100 to 117 are English in every
// language.
#include "resources/module_resources.h"

namespace {

constexpr win::StringEntry kStrings[] = {
    {2, u" - by %s"},
    {3, u"White"},
    {4, u"Red"},
    {5, u"Yellow"},
    {6, u"Green"},
    {7, u"Cyan"},
    {8, u"Blue"},
    {9, u"Magenta"},
    {10, u"Black"},
    {11, u"Other Colors"},
    {100, u"INTERNAL ERROR - Memory allocation"},
    {101, u"INTERNAL ERROR - Unexpected NULL pointer"},
    {102, u"INTERNAL ERROR - Device initialization failure"},
    {103, u"INTERNAL ERROR - Driver initialization failure"},
    {104, u"Image Engine File Writer DLL load failure"},
    {105, u"Failure enabling Image Engine checkpointing"},
    {106, u"Image Engine memory available failure"},
    {107, u"Image Engine main image creation failure"},
    {108, u"Image Engine: Image is invalid"},
    {109, u"Image Engine make write context failure"},
    {110, u"Image Engine store file failure"},
    {111, u"Image Engine image not compatible"},
    {112, u"Failure setting Image Engine compression"},
    {113, u"Error opening output stream."},
    {114, u"Failure opening temporary file"},
    {115, u"Corra palette install failure"},
    {116, u"Invalid color system or palette depth"},
    {117, u"Virtual Memry Low - Free Space on System Drive"},
};

// US English, Unicode code page.
constexpr DWORD kTranslations[] = {0x0409u | (1200u << 16)};

constexpr win::VersionResource kVersion = {
    .file_version = {1, 0, 0, 0},
    .product_version = {1, 0, 0, 0},
    .translations = kTranslations,
};

}  // namespace

extern "C" const win::ResourceTable lindram_module_resources = {
    .strings = kStrings,
    .version = &kVersion,
};
