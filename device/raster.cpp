// The device's life cycle, its output channel and the small operations of its class.
#include "device/raster.h"

#include <memory>
#include <utility>

#include "definition/driver_error.h"
#include "definition/rasterpldef.h"
#include "device/process_values.h"
#include "platform/morvane/zr_std_plotter_class_factory.h"
#include "platform/release/host_text.h"

using lindram::driver::kMemoryAllocation;
using lindram::driver::kRevisionRaster;
using lindram::driver::kUnexpectedNull;
using lindram::driver::throw_error;

namespace {

// A plain process-wide pointer with no lock, read and written only through the two accessors
// below.
RASTER_Driver* current_output_driver_value = nullptr;

// Square pixels, an 8-bit buffer depth and a 32767 by 32767 window from the origin are what the
// constructor asks of the renderer.
constexpr float kPixelAspect = 1.0f;
constexpr std::int32_t kBufferDepth = 8;
constexpr std::int32_t kLargestWindow = 32767;

}  // namespace

namespace lindram::device {

RASTER_Driver* current_output_driver() { return current_output_driver_value; }

void set_current_output_driver(RASTER_Driver* device) { current_output_driver_value = device; }

}  // namespace lindram::device

// The standard actions are turned off first, then five drawing actions are installed.
// establish_configuration later replaces the dot action with the over-400-dpi one when the
// resolution calls for it.
RASTER_Driver::RASTER_Driver() {
  ZR_Renderer_Options& requested = get_requested_renderer_options();
  requested.set_buffer_depth(kBufferDepth);
  requested.set_pixel_aspect(kPixelAspect);
  requested.set_window_origin(ZR_Int_XY{0, 0});
  requested.set_window_size(ZR_Int_XY{kLargestWindow, kLargestWindow});
  set_standard_actions(false);
  set_action(zr_action::dci_dot, &raster_plotter_draw_dci_dot);
  set_action(zr_action::polytriangle, &raster_plotter_draw_polytriangle);
  set_action(zr_action::dci_image_float, &raster_plotter_draw_dci_image_float);
  set_action(zr_action::dci_image_int, &raster_plotter_draw_dci_image_int);
  set_action(zr_action::clear_drawing_buffer, &raster_plotter_clear_drawing_buffer);
}

// std::exchange leaves m_definition null, so definition() reads null rather than a freed object
// while the remaining members are destroyed.
RASTER_Driver::~RASTER_Driver() {
  delete std::exchange(m_definition, nullptr);
  // The raster, the palette and the channel go as members, in this order; the base releases
  // the error handler.
}

std::int32_t RASTER_Driver::null_query() { return 0; }

ZR_Renderer_Options& RASTER_Driver::get_requested_renderer_options() { return m_requested_options; }

const ZR_Renderer_Options& RASTER_Driver::get_requested_renderer_options() const {
  return m_requested_options;
}

ZR_Option_Table& RASTER_Driver::get_device_options() { return m_device_options; }

void RASTER_Driver::ignore_notice(std::int32_t) {}

void RASTER_Driver::ignore_update() {}

// The handler is stored before the plotter IO is created, because the IO is built on it. The
// factory lives only for this call. write_plot_data uses m_plotter_io without checking it, so this
// must run before any output.
void RASTER_Driver::set_error_handler(ZR_Smart_Pointer<ZR_Error_Handler> handler) {
  m_error_handler = std::move(handler);
  const std::unique_ptr<ZR_Std_Plotter_Class_Factory> factory(new ZR_Std_Plotter_Class_Factory);
  if (!factory) throw_error(kMemoryAllocation, HT("raster"), HT("pCF"), kRevisionRaster);
  m_plotter_io = factory->ZD_Create_Plotter_IO(m_error_handler);
  if (!m_plotter_io)
    throw_error(kMemoryAllocation, HT("raster"), HT("m_plotter_io"), kRevisionRaster);
}

// A new definition is built on every call, on the current error handler; the device keeps no
// pointer to it.
ZR_Plotter_Definition* RASTER_Driver::get_plotter_definition() {
  auto* definition = new ZR_RASTER_Plotter_Definition(m_error_handler);
  if (definition == nullptr) {
    throw_error(kUnexpectedNull, HT("RASTER_Driver::get_plotter_definition"), HT("raster"),
                kRevisionRaster);
  }
  return definition;
}

// Without a progress object the plot never counts as cancelled.
bool RASTER_Driver::is_plot_cancelled() {
  return m_progress != nullptr && m_progress->report_status(ZR_Progress::ask_cancelled) != 0;
}

// The value is process-wide, so the drawing callbacks of any device read the same pointer.
void RASTER_Driver::set_current_output_driver(RASTER_Driver* device) {
  lindram::device::set_current_output_driver(device);
}

// Example: with length 100, write_output returns 60. The progress object, if any, gets
// write_failed, the flag is set and 1 is returned. Every later call returns 0 without writing, so
// only the first short write reports 1.
std::int32_t RASTER_Driver::write_plot_data(const std::uint8_t* data, std::int32_t length) {
  if (m_output_failed) return 0;
  if (m_plotter_io->write_output(data, length) == length) return 0;
  if (m_progress != nullptr) m_progress->report_status(ZR_Progress::write_failed);
  m_output_failed = true;
  return 1;
}
