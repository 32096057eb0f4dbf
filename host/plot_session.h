// The host's one way from a saved configuration to an open plotter device, as the host goes
// before it renders: it builds a plotter definition through the driver's class factory and fills
// it with the driver's capability loader (the configuration at the capabilities' defaults),
// applies the saved configuration, creates the plotter device through the driver's exported
// entry point, hands it its error handler and the definition, establishes the configuration and
// begins each page with a document information.
//
// What the session refuses (a driver that makes no definition, a setting the capabilities do
// not offer) is a Configuration_Error; host errors from the driver pass to the caller unchanged.
#pragma once

#include <memory>
#include <string_view>

#include "host/host_configuration.h"
#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/zr_document_info.h"
#include "platform/morvane/zr_plotter_definition.h"

class ZR_Plotter_Class_Factory;
class ZR_Plotter_Device_Data;
class ZR_Progress;

namespace lindram::host {

class Driver_Library;

class Plot_Session {
 public:
  // The library must outlive the session. The definition's errors go to `handler`.
  Plot_Session(const Driver_Library& library, ZR_Smart_Pointer<ZR_Error_Handler> handler);
  Plot_Session(const Plot_Session&) = delete;
  Plot_Session& operator=(const Plot_Session&) = delete;
  // Deletes the device before the definition and the class factory.
  ~Plot_Session();

  ZR_Plotter_Definition& definition() { return *m_definition; }
  const ZR_Smart_Pointer<ZR_Error_Handler>& error_handler() const { return m_handler; }

  // Applies the settings of a saved configuration (`file` names it in errors) over the
  // definition's; see apply_configuration.
  void configure(const Host_Configuration& saved, std::string_view file);
  // The plot's progress object (not owned; null takes it back), carried by the definition's
  // shoebox while the pages print.
  void set_progress(ZR_Progress* progress);

  // The device: created through the driver's entry point (a driver that gives none could not
  // allocate it: the host's out-of-memory error), given the error handler and the definition,
  // and its configuration established. A device opened before is deleted first.
  ZR_Plotter_Device_Data& open_device() {
    create_device();
    set_up_device();
    return device();
  }
  // The two halves of open_device, for a host that takes them one at a time.
  ZR_Plotter_Device_Data& create_device();
  void set_up_device();
  // Require a device.
  ZR_Plotter_Device_Data& device() { return *m_device; }
  void begin_page(const ZR_Document_Info& info);
  void delete_device();

 private:
  const Driver_Library& m_library;
  ZR_Smart_Pointer<ZR_Error_Handler> m_handler;
  std::unique_ptr<ZR_Plotter_Class_Factory> m_factory;
  ZR_Smart_Pointer<ZR_Plotter_Definition> m_definition;
  std::unique_ptr<ZR_Plotter_Device_Data> m_device;
};

}  // namespace lindram::host
