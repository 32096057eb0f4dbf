// The one place where the driver builds the host error objects it throws.
#pragma once

#include <string>
#include "platform/release/host_text.h"

namespace lindram::driver {

// Revision texts that each throwing source puts into its errors.
inline constexpr const host_char* kRevisionRasterpldef =
    HT("$Workfile: rasterpldef $ $Revision: 24 $");
inline constexpr const host_char* kRevisionRasterplcaps =
    HT("$Workfile: rasterplcaps $ $Revision: 5 $");
inline constexpr const host_char* kRevisionRasterplcfg =
    HT("$Workfile: rasterplcfg $ $Revision: 5 $");
inline constexpr const host_char* kRevisionRaster = HT("$Workfile: raster $ $Revision: 37 $");
inline constexpr const host_char* kRevisionRasterdraw =
    HT("$Workfile: rasterdraw $ $Revision: 33 $");

// Message numbers of the language resource library's string table.
inline constexpr int kMemoryAllocation = 100;
inline constexpr int kUnexpectedNull = 101;
inline constexpr int kDeviceInitialization = 102;
inline constexpr int kDriverInitialization = 103;

// Entries of the language resource library's string table used as detail texts.
inline constexpr unsigned kStringMemoryAllocation = 100;
inline constexpr unsigned kStringImageCreation = 107;
inline constexpr unsigned kStringImageInvalid = 108;
inline constexpr unsigned kStringWriteContext = 109;
inline constexpr unsigned kStringPaletteInstall = 115;
inline constexpr unsigned kStringInvalidColorSystem = 116;

// String `id` of the language resource library, loaded into a buffer of 4096 characters; empty
// when it cannot be loaded.
host_string load_detail(unsigned id);

// Throws a ZR_Error by value, built from the language resource library's handle, the message
// number, the function text, the detail text and the revision text, in that order.
[[noreturn]] void throw_error(int number, const host_char* function, const host_char* detail,
                              const host_char* revision);

// The same as a ZR_Severe_Error.
[[noreturn]] void throw_severe_error(int number, const host_char* function, const host_char* detail,
                                     const host_char* revision);

}  // namespace lindram::driver
