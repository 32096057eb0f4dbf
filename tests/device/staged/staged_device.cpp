#include "tests/device/staged/staged_device.h"

#include <stdexcept>
#include <string>

#include "platform/morvane/zr_document_info.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_description.h"
#include "platform/morvane/zr_media_size.h"
#include "platform/morvane/zr_media_source.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/release/host_text.h"
#include "platform/win/modules.h"

namespace lindram::test {

namespace {

constexpr host_string_view kEngineInTree = HT("host\\drv\\T_KZPW31.DLL");

host_string text(host_string_view view) { return host_string(view); }

}  // namespace

StagedDevice::StagedDevice(const std::filesystem::path& resources)
    : m_handler(new ZR_Error_Handler(nullptr)) {
  m_tree.put_driver(LINDRAM_TEST_PROBE_DRIVER);
  m_tree.put_resources(resources);
  m_tree.put_capability_file();
  install_engine();
  win::testing::set_program_file_name(u"C:\\host\\lindram.exe");
  m_library = m_tree.load();
  if (!m_library) throw std::runtime_error("the staged driver does not load");
  using Probe_Entry = const Device_Probe* (*)();
  const FARPROC entry = GetProcAddress(m_library->handle(), device_probe_symbol);
  if (entry == nullptr) throw std::runtime_error("the staged driver has no probe");
  m_probe = reinterpret_cast<Probe_Entry>(entry)();
  m_session = std::make_unique<host::PlotSession>(*m_library, m_handler);
}

StagedDevice::~StagedDevice() {
  m_session.reset();
  m_library.reset();
  win::testing::set_program_file_name({});
}

void StagedDevice::install_engine() const { m_tree.put(LINDRAM_TEST_ENGINE_STUB, kEngineInTree); }

void StagedDevice::remove_engine() const { m_tree.remove(kEngineInTree); }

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
    index = entries.get_entry_count();
    entries.add_entry(entry);
    caps.set_res_color_mem_capabilities(&entries);
  });
  return index;
}

void StagedDevice::set_configured_depth(int depth) {
  const auto configuration = m_session->definition().get_plotter_configuration();
  ZR_ResColorMem_Configuration chosen(*configuration->get_res_color_mem_configuration());
  ZR_ResColorMem_Settings settings(*chosen.get_current_settings());
  settings.set_color_depth(depth);
  chosen.set_current_settings(&settings);
  configuration->set_res_color_mem_configuration(&chosen);
}

}  // namespace lindram::test
