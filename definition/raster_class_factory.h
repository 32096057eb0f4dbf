// The driver's class factory: the host's standard factory with the driver's own capability
// loader, capabilities, configuration and plotter definition.
#pragma once

#include "definition/driver_export.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/zr_std_plotter_class_factory.h"
#include "platform/release/host_text.h"

class ZR_RASTER_Plotter_Class_Factory : public ZR_Std_Plotter_Class_Factory {
 public:
  LINDRAM_DRIVER_EXPORT ZR_RASTER_Plotter_Class_Factory();
  LINDRAM_DRIVER_EXPORT ~ZR_RASTER_Plotter_Class_Factory() override;

  // ZR_Plotter_Class_Factory. Each gives an empty pointer when the allocation fails; errors of
  // the constructed object's constructor pass to the caller.
  LINDRAM_DRIVER_EXPORT ZR_Caps_Loader* ZD_Create_Caps_Loader(
      ZR_Smart_Pointer<ZR_Error_Handler> handler) const override;
  LINDRAM_DRIVER_EXPORT ZR_Plotter_Capabilities* ZD_Create_Plotter_Capabilities(
      const host_char* a, const host_char* b, const host_char* c) const override;
  LINDRAM_DRIVER_EXPORT ZR_Plotter_Configuration* ZD_Create_Plotter_Configuration(
      const host_char* a, const host_char* b, const host_char* c) const override;
  LINDRAM_DRIVER_EXPORT ZR_Plotter_Definition* ZD_Create_Plotter_Definition(
      ZR_Smart_Pointer<ZR_Error_Handler> handler) const override;
};

// The host allocates the size of its standard class factory and runs the exported constructor
// in that memory, so this class may add no data and no stricter alignment of its own.
static_assert(sizeof(ZR_RASTER_Plotter_Class_Factory) == sizeof(ZR_Std_Plotter_Class_Factory),
              "the host allocates the standard class factory's size for the driver's factory");
static_assert(alignof(ZR_RASTER_Plotter_Class_Factory) == alignof(ZR_Std_Plotter_Class_Factory));
