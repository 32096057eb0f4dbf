/*
 * Overrides four creators of the host's standard factory so that the loader, capabilities,
 * configuration and definition it hands out are the driver's own classes. Every other creator
 * stays the standard one, and the driver's capabilities and configuration constructors call those
 * through a factory of this class. Each result is a raw pointer that the caller owns.
 */
#include "definition/raster_class_factory.h"

#include "definition/raster_caps_loader.h"
#include "definition/rasterplcaps.h"
#include "definition/rasterplcfg.h"
#include "definition/rasterpldef.h"
#include "platform/release/host_text.h"

ZR_RASTER_Plotter_Class_Factory::ZR_RASTER_Plotter_Class_Factory() = default;

ZR_RASTER_Plotter_Class_Factory::~ZR_RASTER_Plotter_Class_Factory() = default;

ZR_Caps_Loader* ZR_RASTER_Plotter_Class_Factory::ZD_Create_Caps_Loader(
    ZR_Smart_Pointer<ZR_Error_Handler> handler) const {
  // The handler goes on to the host's loader base.
  return new RASTER_DRC_Caps_Loader(handler);
}

// The three texts name nothing this driver distinguishes.
ZR_Plotter_Capabilities* ZR_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Capabilities(
    const host_char*, const host_char*, const host_char*) const {
  return new ZR_RASTER_Plotter_Capabilities;
}

ZR_Plotter_Configuration* ZR_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Configuration(
    const host_char*, const host_char*, const host_char*) const {
  return new ZR_RASTER_Plotter_Configuration;
}

ZR_Plotter_Definition* ZR_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Definition(
    ZR_Smart_Pointer<ZR_Error_Handler> handler) const {
  // Constructing the definition reads the capability file, and any error it throws reaches the
  // caller.
  return new ZR_RASTER_Plotter_Definition(handler);
}
