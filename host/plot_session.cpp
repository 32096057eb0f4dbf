#include "host/plot_session.h"

#include <utility>

#include "host/configured_definition.h"
#include "host/driver_library.h"
#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_device_data.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/release/host_text.h"

namespace lindram::host {

Plot_Session::Plot_Session(const Driver_Library& library,
                           ZR_Smart_Pointer<ZR_Error_Handler> handler)
    : m_library(library), m_handler(std::move(handler)), m_factory(library.create_class_factory()) {
  if (!m_factory) throw Configuration_Error("the driver exports no class factory");
  m_definition = load_definition(*m_factory, m_handler);
}

Plot_Session::~Plot_Session() { delete_device(); }

void Plot_Session::configure(const Host_Configuration& saved, std::string_view file) {
  apply_configuration(*m_definition, saved, file);
}

void Plot_Session::set_progress(ZR_Progress* progress) {
  const auto shoebox = m_definition->get_shoebox();
  if (const auto lindram = shoebox ? shoebox->get_lindram_shoebox() : nullptr) {
    lindram->set_progress(progress);
  }
}

ZR_Plotter_Device_Data& Plot_Session::create_device() {
  delete_device();
  m_device = m_library.create_plotter_device();
  // A driver without the creator, or one that cannot make its device, has no device to plot on.
  if (!m_device) {
    throw ZR_Error(nullptr, corra::message::out_of_memory, HT("lindram plot"),
                   HT("ZD_Create_Plotter_Device"), nullptr);
  }
  return *m_device;
}

void Plot_Session::set_up_device() {
  m_device->set_error_handler(m_handler);
  m_device->set_plotter_definition(m_definition.get());
  // The host's own step around the device's: it ends by completing the current renderer
  // options from the requested ones.
  m_device->establish_all();
}

void Plot_Session::begin_page(const ZR_Document_Info& info) { m_device->begin_picture_all(info); }

void Plot_Session::delete_device() { m_device.reset(); }

}  // namespace lindram::host
