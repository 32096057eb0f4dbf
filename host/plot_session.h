// What the host does before it renders a plot: it builds a plotter definition through the
// driver's class factory and fills it with the driver's capability loader (the configuration at
// the capabilities' defaults), configures it as the user chose, creates the plotter device
// through the driver's exported entry point, hands it its error handler and the definition,
// establishes the configuration and begins each page with a document information.
//
// Host errors from the driver pass to the caller unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/zr_custom_data.h"
#include "platform/morvane/zr_document_info.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_text.h"

class ZR_Plotter_Class_Factory;
class ZR_Plotter_Device_Data;
class ZR_Progress;

namespace lindram::host {

class DriverLibrary;

class PlotSession {
 public:
  // The library must outlive the session. Throws std::runtime_error when the driver makes no
  // class factory, capability loader or definition, or its loader fills nothing.
  PlotSession(const DriverLibrary& library, ZR_Smart_Pointer<ZR_Error_Handler> handler);
  PlotSession(const PlotSession&) = delete;
  PlotSession& operator=(const PlotSession&) = delete;
  // Deletes the device before the definition and the class factory.
  ~PlotSession();

  ZR_Plotter_Definition& definition() { return *m_definition; }
  const ZR_Smart_Pointer<ZR_Error_Handler>& error_handler() const { return m_handler; }

  // The configuration, as the host's dialogs leave it.
  // A media size of the capabilities, by source and size name, with its printable bounds.
  // Throws std::invalid_argument when the capabilities have no such size.
  void choose_media(host_string_view source, host_string_view size);
  // Only the names, for a size the capabilities may lack; the printable bounds stay.
  void set_media_names(host_string_view source, host_string_view size);
  // Resolution/colour/memory entry `index` of the capabilities and its resolution `resolution`,
  // with the entry's depth and that resolution as the current settings. Throws
  // std::invalid_argument when the capabilities have no such entry or resolution.
  void choose_res_color_mem(int index, int resolution = 0);
  void set_copies(int copies);
  void set_custom_item(host_string_view key, ZR_Custom_Kind kind, std::int32_t value);
  // Drops every custom item, as a configuration made before the driver's items existed.
  void clear_custom_items();
  // The plot's progress object (not owned) and plot file name (null: the configured port).
  void set_progress(ZR_Progress* progress);
  void set_plot_file_name(const host_char* name);

  // The device: created through the driver's entry point (std::runtime_error when it gives
  // none), then given the error handler and the definition, and its configuration established.
  ZR_Plotter_Device_Data& create_device();
  void set_up_device();
  ZR_Plotter_Device_Data& open_device() {
    create_device();
    set_up_device();
    return device();
  }
  // Requires a device.
  ZR_Plotter_Device_Data& device() { return *m_device; }
  void begin_page(const ZR_Document_Info& info);
  void delete_device();

 private:
  const DriverLibrary& m_library;
  ZR_Smart_Pointer<ZR_Error_Handler> m_handler;
  std::unique_ptr<ZR_Plotter_Class_Factory> m_factory;
  ZR_Smart_Pointer<ZR_Plotter_Definition> m_definition;
  std::unique_ptr<ZR_Plotter_Device_Data> m_device;
};

}  // namespace lindram::host
