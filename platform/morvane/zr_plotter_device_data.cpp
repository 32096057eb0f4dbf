/*
 * Supplies the plotter device's default answers: no banding, no preplot pass, no TrueType or
 * tessellated text and no alpha blending. It also stores the bounds, the error handler and the
 * transparency flag, which derived devices and the host read back.
 */
#include "platform/morvane/zr_plotter_device_data.h"

#include <utility>

ZR_Plotter_Device_Data::ZR_Plotter_Device_Data() = default;

ZR_Plotter_Device_Data::~ZR_Plotter_Device_Data() = default;

void ZR_Plotter_Device_Data::set_error_handler(ZR_Smart_Pointer<ZR_Error_Handler> handler) {
  m_error_handler = std::move(handler);
}

// When false is returned, the out-parameters are left untouched, so callers must not read them.
bool ZR_Plotter_Device_Data::get_banding_requirements(std::int32_t&) { return false; }

bool ZR_Plotter_Device_Data::get_banding_rectangle(std::int32_t&, std::int32_t&) { return false; }

bool ZR_Plotter_Device_Data::is_preplot_pass() { return false; }

#if LINDRAM_DEVICE_TRANSPARENCY
bool ZR_Plotter_Device_Data::can_alpha_blend() { return false; }
#endif

std::int32_t ZR_Plotter_Device_Data::truetype_text_info() { return 0; }

// The bounds are stored by copy and answered unchanged by get_true_bounds.
void ZR_Plotter_Device_Data::set_true_bounds(const ZR_Printable_Bounds& bounds) {
  m_true_bounds = bounds;
}

void ZR_Plotter_Device_Data::set_current_viewport_bounds(const ZR_Printable_Bounds& bounds) {
  m_viewport_bounds = bounds;
}

bool ZR_Plotter_Device_Data::get_tessellate_text_to_triangles() { return false; }

#if LINDRAM_DEVICE_TRANSPARENCY
void ZR_Plotter_Device_Data::set_plot_transparency(bool on) { m_plot_transparency = on; }

bool ZR_Plotter_Device_Data::get_plot_transparency() { return m_plot_transparency; }
#endif
