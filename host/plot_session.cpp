#include "host/plot_session.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "host/driver_library.h"
#include "platform/morvane/zr_caps_loader.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_media_size.h"
#include "platform/morvane/zr_media_source.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_device_data.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/morvane/zr_std_boolean_custom_data.h"
#include "platform/morvane/zr_std_long_custom_data.h"
#include "platform/release/host_text.h"

namespace lindram::host {

namespace {

host_string text(host_string_view view) { return host_string(view); }

}  // namespace

PlotSession::PlotSession(const DriverLibrary& library, ZR_Smart_Pointer<ZR_Error_Handler> handler)
    : m_library(library), m_handler(std::move(handler)), m_factory(library.create_class_factory()) {
  if (!m_factory) throw std::runtime_error("the driver exports no class factory");
  const std::unique_ptr<ZR_Caps_Loader> loader(m_factory->ZD_Create_Caps_Loader(m_handler));
  m_definition = m_factory->ZD_Create_Plotter_Definition(m_handler);
  if (!loader || !m_definition) {
    throw std::runtime_error("the driver could not make its capability loader or definition");
  }
  if (!loader->Load(m_definition, ZR_LOAD_ALL)) {
    throw std::runtime_error("the capability loader could not fill the plotter capabilities");
  }
}

PlotSession::~PlotSession() { delete_device(); }

void PlotSession::choose_media(host_string_view source_name, host_string_view size_name) {
  const auto media = m_definition->get_plotter_capabilities()->get_media_capabilities();
  const auto source = media ? media->find_media_source(text(source_name).c_str()) : nullptr;
  const auto size = source ? source->find_media_size(text(size_name).c_str()) : nullptr;
  if (!size) throw std::invalid_argument("no such media size");
  const auto configuration = m_definition->get_plotter_configuration();
  ZR_Media_Configuration chosen(*configuration->get_media_configuration());
  chosen.set_media_source_name(source->get_name().c_str());
  chosen.set_media_size_name(size->get_name().c_str());
  chosen.set_printable_bounds(size->get_printable_bounds());
  configuration->set_media_configuration(&chosen);
}

void PlotSession::set_media_names(host_string_view source, host_string_view size) {
  const auto configuration = m_definition->get_plotter_configuration();
  ZR_Media_Configuration chosen(*configuration->get_media_configuration());
  chosen.set_media_source_name(text(source).c_str());
  chosen.set_media_size_name(text(size).c_str());
  configuration->set_media_configuration(&chosen);
}

void PlotSession::choose_res_color_mem(int index, int resolution) {
  const auto entries = m_definition->get_plotter_capabilities()->get_res_color_mem_capabilities();
  const auto entry = entries ? entries->get_entry(index) : nullptr;
  float x = 0.0f;
  float y = 0.0f;
  if (!entry || !entry->get_resolution(resolution, x, y)) {
    throw std::invalid_argument("no such resolution/colour/memory entry");
  }
  const auto configuration = m_definition->get_plotter_configuration();
  ZR_ResColorMem_Configuration chosen(*configuration->get_res_color_mem_configuration());
  chosen.set_current_index(index);
  chosen.set_resolution_index(resolution);
  const ZR_ResColorMem_Settings settings(entry->get_depth(), x, y);
  chosen.set_current_settings(&settings);
  configuration->set_res_color_mem_configuration(&chosen);
}

void PlotSession::set_copies(int copies) {
  const auto configuration = m_definition->get_plotter_configuration();
  ZR_Media_Configuration chosen(*configuration->get_media_configuration());
  chosen.set_copies(copies);
  configuration->set_media_configuration(&chosen);
}

void PlotSession::set_custom_item(host_string_view key, ZR_Custom_Kind kind, std::int32_t value) {
  const auto configuration = m_definition->get_plotter_configuration();
  const auto current = configuration->get_custom_configuration();
  ZR_Custom_Configurations items =
      current ? ZR_Custom_Configurations(*current) : ZR_Custom_Configurations();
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

void PlotSession::clear_custom_items() {
  const ZR_Custom_Configurations none;
  m_definition->get_plotter_configuration()->set_custom_configuration(&none);
}

void PlotSession::set_progress(ZR_Progress* progress) {
  m_definition->get_shoebox()->get_lindram_shoebox()->set_progress(progress);
}

void PlotSession::set_plot_file_name(const host_char* name) {
  m_definition->get_shoebox()->get_lindram_shoebox()->set_plot_file_name(name);
}

ZR_Plotter_Device_Data& PlotSession::create_device() {
  delete_device();
  m_device = m_library.create_plotter_device();
  if (!m_device) throw std::runtime_error("the driver could not create its plotter device");
  return *m_device;
}

void PlotSession::set_up_device() {
  m_device->set_error_handler(m_handler);
  m_device->set_plotter_definition(m_definition.get());
  m_device->establish_all();
}

void PlotSession::begin_page(const ZR_Document_Info& info) { m_device->begin_picture_all(info); }

void PlotSession::delete_device() { m_device.reset(); }

}  // namespace lindram::host
