// Plotter capabilities of this driver: created with every sub-capability present and empty;
// the host's capability loader fills them.
#pragma once

#include "platform/morvane/zr_std_plotter_capabilities.h"

class ZR_RASTER_Plotter_Capabilities : public ZR_Std_Plotter_Capabilities {
 public:
  ZR_RASTER_Plotter_Capabilities();
  ~ZR_RASTER_Plotter_Capabilities() override;
};
