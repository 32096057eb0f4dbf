// Plotter configuration of this driver: created with every sub-configuration present and
// empty.
#pragma once

#include "platform/morvane/zr_std_plotter_configuration.h"

class ZR_RASTER_Plotter_Configuration : public ZR_Std_Plotter_Configuration {
 public:
  ZR_RASTER_Plotter_Configuration();
  ~ZR_RASTER_Plotter_Configuration() override;
};
