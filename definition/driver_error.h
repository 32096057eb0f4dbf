// The one place where the driver builds the host error objects it throws.
#pragma once

namespace lindram::driver {

// Revision texts that each throwing source puts into its errors.
inline constexpr const char16_t* kRevisionRasterpldef = u"$Workfile: rasterpldef $ $Revision: 24 $";
inline constexpr const char16_t* kRevisionRasterplcaps =
    u"$Workfile: rasterplcaps $ $Revision: 5 $";
inline constexpr const char16_t* kRevisionRasterplcfg = u"$Workfile: rasterplcfg $ $Revision: 5 $";

// Message numbers of the language resource library's string table.
inline constexpr int kMemoryAllocation = 100;
inline constexpr int kUnexpectedNull = 101;
inline constexpr int kDeviceInitialization = 102;
inline constexpr int kDriverInitialization = 103;

// Throws a ZR_Error by value, built from the language resource library's handle, the message
// number, the function text, the detail text and the revision text, in that order.
[[noreturn]] void throw_error(int number, const char16_t* function, const char16_t* detail,
                              const char16_t* revision);

}  // namespace lindram::driver
