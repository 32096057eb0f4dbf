// The driver's capability loader: the host's loader fills the capabilities from the
// capability file, then the driver adds one input/output entry.
#pragma once

#include "definition/driver_export.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/qv/qv_drc_caps_loader.h"

class RASTER_DRC_Caps_Loader : public QV_DRC_Caps_Loader {
 public:
  LINDRAM_DRIVER_EXPORT RASTER_DRC_Caps_Loader();
  LINDRAM_DRIVER_EXPORT explicit RASTER_DRC_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler> handler);
  ~RASTER_DRC_Caps_Loader() override;

  // ZR_Caps_Loader
  LINDRAM_DRIVER_EXPORT bool Load(ZR_Smart_Pointer<ZR_Plotter_Definition> definition,
                                  Load_Policy policy) override;
};
