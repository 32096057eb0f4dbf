// The driver's plotter definition. Constructing one does all the work: it installs the
// driver's class factory, describes the driver and the printer in the meta capabilities (from
// the capability file, read anew by every construction), creates empty capabilities and an
// empty configuration, and gives the definition a default shoebox.
#pragma once

#include "definition/driver_export.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/zr_std_plotter_definition.h"
#include "platform/release/host_text.h"

class ZR_Error_Handler;
class ZR_Palette;

class ZR_RASTER_Plotter_Definition : public ZR_Std_Plotter_Definition {
 public:
  explicit ZR_RASTER_Plotter_Definition(ZR_Smart_Pointer<ZR_Error_Handler> handler);
  ~ZR_RASTER_Plotter_Definition() override;

  // ZR_Plotter_Definition
  LINDRAM_DRIVER_EXPORT bool Custom_Config_UI_Available() override;
  LINDRAM_DRIVER_EXPORT bool CustomConfigure(HWND parent) override;
  LINDRAM_DRIVER_EXPORT bool get_driver_hints_helpfile(ZR_String& file, ZR_String& topic) override;
  LINDRAM_DRIVER_EXPORT bool get_true_device_colors(
      ZR_Smart_Pointer<ZR_Palette> palette) const override;

 private:
  void initMetaCaps();
  void initPlotterCaps();
  void initPlotterConfig();
  void initShoebox();
  bool getDriverPathName(ZR_String& name);
  static bool getDriverLocale(const host_char* file, ZR_String& locale);
};
