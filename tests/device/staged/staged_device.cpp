/*
 * Sets up a driver installation in a StagedTree (driver, resources, capability file and engine
 * stub), sets the fake program path, loads the driver, calls its probe entry and opens a host
 * Plot_Session that shares one error handler. Most edit methods follow one pattern: copy a
 * sub-object out of the session's definition, change it, then store the copy back, because changes
 * to the copy alone never reach the definition. The free functions format single lines of a saved
 * configuration, each ending in a newline so they can be concatenated for configure. The
 * destructor releases the session before the library and then clears the program path.
 */
#include "tests/device/staged/staged_device.h"

#include <stdexcept>
#include <string>

#include "host/host_configuration.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_document_info.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_media_description.h"
#include "platform/morvane/zr_media_size.h"
#include "platform/morvane/zr_media_source.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/morvane/zr_std_boolean_custom_data.h"
#include "platform/morvane/zr_std_long_custom_data.h"
#include "platform/release/host_text.h"
#include "platform/win/modules.h"
#include "test_paths.h"

namespace lindram::test {

namespace {

// Relative to the tree's drive C:, this matches the folder the device derives from
// C:\host\lindram.exe, which is C:\host\drv\.
constexpr host_string_view kEngineInTree = HT("host\\drv\\T_KZPW31.DLL");

// An owning copy guarantees a terminated string for c_str(), which a string_view does not.
host_string text(host_string_view view) { return host_string(view); }

}  // namespace

std::string res_color_mem_line(int entry) {
  return "res-color-mem " + std::to_string(entry) + "\n";
}

std::string media_lines(std::string_view source, std::string_view size) {
  return "media-source " + std::string(source) + "\nmedia-size " + std::string(size) + "\n";
}

// std::to_string writes the value in decimal and keeps the sign of negatives.
std::string long_item(std::string_view key, std::int32_t value) {
  return "item " + std::string(key) + " long " + std::to_string(value) + "\n";
}

std::string boolean_item(std::string_view key, int value) {
  return "item " + std::string(key) + " boolean " + std::to_string(value) + "\n";
}

StagedDevice::StagedDevice(const std::filesystem::path& resources)
    : m_handler(new ZR_Error_Handler(nullptr)) {
  // Every file is placed before the load, because the load and the device both read from the tree.
  m_tree.put_driver(LINDRAM_TEST_PROBE_DRIVER);
  m_tree.put_resources(resources);
  m_tree.put_capability_file();
  install_engine();
  // The program path is set before anything can derive the engine folder from it.
  win::testing::set_program_file_name(u"C:\\host\\lindram.exe");
  m_library = m_tree.load();
  // A load or probe failure throws, so a broken installation fails the test at construction rather
  // than later.
  if (!m_library) throw std::runtime_error("the staged driver does not load");
  using Probe_Entry = const Device_Probe* (*)();
  const FARPROC entry = GetProcAddress(m_library->handle(), device_probe_symbol);
  if (entry == nullptr) throw std::runtime_error("the staged driver has no probe");
  // The probe entry is called once, and the returned pointer is kept for probe().
  m_probe = reinterpret_cast<Probe_Entry>(entry)();
  // The session and the constructor share m_handler, so errors() sees what the session reports.
  m_session = std::make_unique<host::Plot_Session>(*m_library, m_handler);
}

StagedDevice::~StagedDevice() {
  // The session is released first because it holds a reference to *m_library.
  m_session.reset();
  m_library.reset();
  // Clearing the path keeps it from leaking into the next test.
  win::testing::set_program_file_name({});
}

void StagedDevice::install_engine() const { m_tree.put(LINDRAM_TEST_ENGINE_STUB, kEngineInTree); }

void StagedDevice::remove_engine() const { m_tree.remove(kEngineInTree); }

void StagedDevice::configure(std::string_view lines) {
  const std::string text = "lindram-host-configuration 1\n" + std::string(lines);
  // The same name is given to the parser and to configure.
  m_session->configure(host::parse_host_configuration(text, "staged.cfg"), "staged.cfg");
}

void StagedDevice::begin_page(host_string_view document_name) {
  ZR_Document_Info info;
  info.document_name = ZR_String(document_name);
  m_session->begin_page(info);
}

void StagedDevice::edit_capabilities(const std::function<void(ZR_Plotter_Capabilities&)>& edit) {
  edit(*m_session->definition().get_plotter_capabilities());
}

void StagedDevice::add_media_size(host_string_view source_name, host_string_view size_name,
                                  const ZR_Printable_Bounds& bounds, host_string_view description) {
  // If the source already exists the size joins it; otherwise a new source is made holding only
  // that size. The size name is used as both of its first two names.
  edit_capabilities([&](ZR_Plotter_Capabilities& caps) {
    ZR_Media_Capabilities media(*caps.get_media_capabilities());
    ZR_Media_Size size(text(size_name).c_str(), text(size_name).c_str(), text(description).c_str());
    size.set_printable_bounds(bounds);
    if (const auto source = media.find_media_source(text(source_name).c_str())) {
      source->add_media_size(size);
    } else {
      ZR_Media_Source added(text(source_name).c_str(), text(source_name).c_str());
      added.add_media_size(size);
      media.add_media_source(added);
    }
    caps.set_media_capabilities(&media);
  });
}

void StagedDevice::add_media_description(host_string_view name, bool millimetres, bool is_default) {
  edit_capabilities([&](ZR_Plotter_Capabilities& caps) {
    ZR_Media_Capabilities media(*caps.get_media_capabilities());
    media.add_media_description(ZR_Media_Description(text(name).c_str(), millimetres), is_default);
    caps.set_media_capabilities(&media);
  });
}

int StagedDevice::add_res_color_mem(float x_dpi, float y_dpi, int depth, int color_system) {
  int index = 0;
  edit_capabilities([&](ZR_Plotter_Capabilities& caps) {
    ZR_ResColorMem_Capabilities entries(*caps.get_res_color_mem_capabilities());
    ZR_ResColorMem entry;
    entry.set_caption(HT("test entry"));
    entry.add_resolution(x_dpi, y_dpi);
    entry.set_depth(depth);
    entry.set_color_system(color_system);
    // The count before adding is the new entry's index: with eight entries it returns 8.
    index = entries.get_entry_count();
    entries.add_entry(entry);
    caps.set_res_color_mem_capabilities(&entries);
  });
  return index;
}

void StagedDevice::set_configured_depth(int depth) {
  const auto configuration = m_session->definition().get_plotter_configuration();
  // Only the depth changes; the other current settings are copied unchanged.
  ZR_ResColorMem_Configuration chosen(*configuration->get_res_color_mem_configuration());
  ZR_ResColorMem_Settings settings(*chosen.get_current_settings());
  settings.set_color_depth(depth);
  chosen.set_current_settings(&settings);
  configuration->set_res_color_mem_configuration(&chosen);
}

void StagedDevice::set_media_names(host_string_view source, host_string_view size) {
  const auto configuration = m_session->definition().get_plotter_configuration();
  // Only the two names change, so the printable bounds and copies already in the configuration
  // stay.
  ZR_Media_Configuration chosen(*configuration->get_media_configuration());
  chosen.set_media_source_name(text(source).c_str());
  chosen.set_media_size_name(text(size).c_str());
  configuration->set_media_configuration(&chosen);
}

void StagedDevice::set_copies(int copies) {
  const auto configuration = m_session->definition().get_plotter_configuration();
  ZR_Media_Configuration chosen(*configuration->get_media_configuration());
  chosen.set_copies(copies);
  configuration->set_media_configuration(&chosen);
}

void StagedDevice::set_custom_item(host_string_view key, ZR_Custom_Kind kind, std::int32_t value) {
  const auto configuration = m_session->definition().get_plotter_configuration();
  const auto current = configuration->get_custom_configuration();
  ZR_Custom_Configurations items =
      current ? ZR_Custom_Configurations(*current) : ZR_Custom_Configurations();
  // An existing key is reused, so setting it again replaces its value instead of adding a
  // duplicate.
  const auto item = items.find_or_add_item(text(key).c_str());
  if (kind == ZR_Custom_Kind::Boolean) {
    const ZR_Std_Boolean_Custom_Data data(value);
    item->set_config_value(&data);
  } else {
    const ZR_Std_Long_Custom_Data data(value);
    item->set_config_value(&data);
  }
  configuration->set_custom_configuration(&items);
}

void StagedDevice::clear_custom_items() {
  const ZR_Custom_Configurations none;
  // Stores an empty collection, which removes every item.
  m_session->definition().get_plotter_configuration()->set_custom_configuration(&none);
}

}  // namespace lindram::test
