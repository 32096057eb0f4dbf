// The host's capability loader: fills a plotter definition's capabilities from the driver's
// capability file (docs/capability-file.md), found from the driver path in the definition's
// meta capabilities.
#pragma once

#include <string>

#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/zr_caps_loader.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/qv/qv_api.h"
#include "platform/release/host_text.h"

class QV_API QV_DRC_Caps_Loader : public ZR_Caps_Loader {
 public:
  QV_DRC_Caps_Loader();
  explicit QV_DRC_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler> handler);
  ~QV_DRC_Caps_Loader() override;

  // ZR_Caps_Loader
  // False, changing nothing, when the definition has no capabilities or meta capabilities or its
  // capability file is not there. A file that is there but cannot be read, is malformed or lacks
  // what the loader needs throws the host's error as a pointer (detail "<file>(<line>): ...")
  // and changes nothing: errors pass to the caller and are not reported to the handler.
  // Otherwise the definition gets new capabilities with the file's media, resolution/colour/
  // memory and custom parts (the other parts copied, and input/output capabilities always
  // present), and with ZR_LOAD_ALL a configuration reset to their defaults.
  bool Load(ZR_Smart_Pointer<ZR_Plotter_Definition> definition, Load_Policy policy) override;

  // Drive + directory of the driver path + the host's language folder + "\" + the driver's file
  // title + ".DRC"; empty when the path does not split.
  static host_string capability_file_path(const host_char* driver_path);

 protected:
  ZR_Smart_Pointer<ZR_Error_Handler> m_error_handler;
};
