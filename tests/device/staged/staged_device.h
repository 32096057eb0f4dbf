// A plot as the host sets it up, on a staged driver installation (the probe copy of the driver)
// in a temporary drive C:, with the host program at C:\host\lindram.exe and so the print engine
// folder at C:\host\drv\.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "device/raster.h"
#include "host/driver_library.h"
#include "host/plot_session.h"
#include "platform/corra/zr_error_handler.h"
#include "platform/morvane/zr_custom_data.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_printable_bounds.h"
#include "platform/release/host_text.h"
#include "tests/definition/staged_tree.h"
#include "tests/device/staged/device_probe.h"

namespace lindram::test {

class StagedDevice {
 public:
  // Installs the driver, its resources (the build's, unless given) and capability file, and the
  // print engine library.
  explicit StagedDevice(const std::filesystem::path& resources = staged_resources());
  ~StagedDevice();

  StagedTree& tree() { return m_tree; }
  host::Plot_Session& session() { return *m_session; }
  const Device_Probe& probe() const { return *m_probe; }
  ZR_Error_Handler& errors() { return *m_handler; }

  void install_engine() const;
  void remove_engine() const;

  // The device the session created, as the driver's class.
  RASTER_Driver& raster() { return static_cast<RASTER_Driver&>(m_session->device()); }
  // Applies the lines of a saved configuration (its header added) to the session's definition,
  // as the host applies a configuration file. A setting the capabilities lack is refused.
  void configure(std::string_view lines);

  // Creates the device and sets it up on the session's definition.
  RASTER_Driver& open() {
    m_session->open_device();
    return raster();
  }
  // Another device of the same driver, as a second plot of the host would make.
  std::unique_ptr<ZR_Plotter_Device_Data> create_other_device() const {
    return m_library->create_plotter_device();
  }
  void begin_page(host_string_view document_name = HT("C:\\drawings\\sheet.dwg"));

  // Changes the host definition's capabilities in place (the device copies them when it is
  // given the definition).
  void edit_capabilities(const std::function<void(ZR_Plotter_Capabilities&)>& edit);
  // A media source (made when missing) gets a size of that name in millimetres with the given
  // printable bounds.
  void add_media_size(host_string_view source, host_string_view size,
                      const ZR_Printable_Bounds& bounds,
                      host_string_view description = HT("Millimeters"));
  // A media description of the given units.
  void add_media_description(host_string_view name, bool millimetres, bool is_default = false);
  // A resolution/colour/memory entry; answers its index.
  int add_res_color_mem(float x_dpi, float y_dpi, int depth, int color_system);

  // Definitions no saved configuration gives, as a host that kept or edited its own:
  // The configured colour depth only, as a host whose settings disagree with the entry.
  void set_configured_depth(int depth);
  // The media names only, for a size the capabilities may lack; the printable bounds stay.
  void set_media_names(host_string_view source, host_string_view size);
  // Copies and custom items of any value.
  void set_copies(int copies);
  void set_custom_item(host_string_view key, ZR_Custom_Kind kind, std::int32_t value);
  // No custom items at all, as a configuration made before the driver's items existed.
  void clear_custom_items();

 private:
  StagedTree m_tree;
  std::unique_ptr<host::Driver_Library> m_library;
  const Device_Probe* m_probe = nullptr;
  ZR_Smart_Pointer<ZR_Error_Handler> m_handler;
  std::unique_ptr<host::Plot_Session> m_session;
};

// Lines of a saved configuration, for StagedDevice::configure.
std::string res_color_mem_line(int entry);
std::string media_lines(std::string_view source, std::string_view size);
std::string long_item(std::string_view key, std::int32_t value);
std::string boolean_item(std::string_view key, int value);

// The capability file's resolution/colour/memory entries.
enum Res_Color_Mem_Entry : int {
  rgb_360 = 0,
  indexed_360 = 1,
  grey_360 = 2,
  bitonal_360 = 3,
  rgb_720 = 4,
  indexed_720 = 5,
  grey_720 = 6,
  bitonal_720 = 7,
};

}  // namespace lindram::test
