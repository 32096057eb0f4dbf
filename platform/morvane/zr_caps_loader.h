// Fills a plotter definition's capabilities from the driver's capability file.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"

class ZR_Plotter_Definition;

// How much a load may change.
enum Load_Policy : int {
  // Capabilities, and a configuration reset to the capabilities' defaults.
  ZR_LOAD_ALL = 0,
  // Capabilities only; the configuration stays.
  ZR_LOAD_CAPABILITIES_ONLY = 1,
};

class MORVANE_API ZR_Caps_Loader : public ZR_Object {
 public:
  ~ZR_Caps_Loader() override;
  // True when the definition was filled.
  virtual bool Load(ZR_Smart_Pointer<ZR_Plotter_Definition> definition, Load_Policy policy) = 0;

 protected:
  ZR_Caps_Loader() = default;
};
