// A plotter definition made from the host's saved configuration, as the host makes one before
// it configures or plots: the driver's definition with its capabilities loaded and its
// configuration at the capability defaults, then every saved setting applied.
#pragma once

#include <string_view>

#include "host/host_configuration.h"
#include "platform/corra/zr_smart_pointer.h"

class ZR_Error_Handler;
class ZR_Plotter_Class_Factory;
class ZR_Plotter_Definition;

namespace lindram::host {

// The driver's definition with its capabilities loaded and its configuration at their defaults,
// its errors going to `handler`. Throws Configuration_Error when the driver makes no capability
// loader or definition or its loader fills nothing, and the host's errors as they come.
ZR_Smart_Pointer<ZR_Plotter_Definition> load_definition(
    const ZR_Plotter_Class_Factory& factory, const ZR_Smart_Pointer<ZR_Error_Handler>& handler);

// Applies every setting of `saved` to the definition's configuration; what `saved` leaves out
// stays as it is. Throws Configuration_Error ("<file>:<line>: ...", `file` naming the saved
// configuration) for a setting the driver's capabilities do not offer, and the host's errors as
// they come.
void apply_configuration(ZR_Plotter_Definition& definition, const Host_Configuration& saved,
                         std::string_view file);

// Both of the above, with an error handler of its own.
ZR_Smart_Pointer<ZR_Plotter_Definition> build_definition(const ZR_Plotter_Class_Factory& factory,
                                                         const Host_Configuration& saved,
                                                         std::string_view file);

// Takes every custom item of the definition's configuration that holds a value into `saved`
// (Device_ID as the model class); the other settings stay as they are.
void take_custom_items(const ZR_Plotter_Definition& definition, Host_Configuration& saved);

}  // namespace lindram::host
