// The host creates the plotter device through this function when it plots.
#include "definition/driver_export.h"
#include "device/raster.h"

// Null when the device cannot be allocated; an error of its construction passes to the host.
extern "C" LINDRAM_DRIVER_EXPORT ZR_Plotter_Device_Data* ZD_Create_Plotter_Device() {
  return new RASTER_Driver;
}
