// A driver-like library built with hidden visibility, as the real driver is: it derives from
// the host's classes and throws the host's errors, which its callers catch by base class.
#pragma once

#include "platform/morvane/zr_plotter_definition.h"

#define HIDDEN_DRIVER_API extern "C" __attribute__((visibility("default")))

// A definition of the driver's own class, with a standard class factory installed.
HIDDEN_DRIVER_API ZR_Plotter_Definition* hidden_driver_create_definition(ZR_Error_Handler* handler);
// Throws a ZR_Severe_Error by value.
HIDDEN_DRIVER_API void hidden_driver_throw_severe();
// Throws a ZR_Error as a pointer, the way the host's property-file load does.
HIDDEN_DRIVER_API void hidden_driver_throw_pointer();
