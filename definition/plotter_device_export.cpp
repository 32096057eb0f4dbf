// The host creates the plotter device through this function when it plots.
#include "definition/driver_export.h"

class ZR_Plotter_Device_Data;

// The raster device is not part of this build yet: no device can be created, which the host
// reports as a failed allocation.
extern "C" LINDRAM_DRIVER_EXPORT ZR_Plotter_Device_Data* ZD_Create_Plotter_Device() {
  return nullptr;
}
