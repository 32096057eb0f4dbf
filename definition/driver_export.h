// Marks the driver library's entry points; everything else in the library stays hidden.
#pragma once

#define LINDRAM_DRIVER_EXPORT __attribute__((visibility("default")))
