// The host's plotter device: a device that plots through a plotter definition and reports to
// an error handler. Drivers derive their device from it and hand it to the host from their
// exported ZD_Create_Plotter_Device; the host deletes it through the virtual destructor.
//
// The class lives in the plot configuration library, beside the definition it holds; its
// renderer and device bases are the graphics library's.
#pragma once

#include <cstdint>

#include "platform/corra/zr_device_data.h"
#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_plotter_options.h"
#include "platform/morvane/zr_printable_bounds.h"
// Only the release's switches: this header is included everywhere and must not rebuild for
// every release.
#define LINDRAM_HOST_RELEASE_SWITCHES_ONLY
#include "platform/release/host_release.h"
#undef LINDRAM_HOST_RELEASE_SWITCHES_ONLY

class ZR_Plotter_Definition;

class MORVANE_API ZR_Plotter_Device_Data : public ZR_Device_Data {
 public:
  // Releases the error handler; the definition is the derived device's to delete.
  ~ZR_Plotter_Device_Data() override;

  // The definition stays the caller's; the device reads it.
  virtual void set_plotter_definition(ZR_Plotter_Definition* definition) = 0;
  virtual void set_error_handler(ZR_Smart_Pointer<ZR_Error_Handler> handler);
  // A new definition that the caller owns.
  virtual ZR_Plotter_Definition* get_plotter_definition() = 0;
  // Rows per band when the device wants the page drawn in bands; false (the host's answer):
  // the whole page at once.
  virtual bool get_banding_requirements(std::int32_t& rows_per_band);
  // The window rows of the band being drawn; false when the page is not banded.
  virtual bool get_banding_rectangle(std::int32_t& first_row, std::int32_t& last_row);
  virtual bool is_preplot_pass();
#if LINDRAM_DEVICE_TRANSPARENCY
  virtual bool can_alpha_blend();
#endif
  // Non-zero when the device draws TrueType text itself; the host's answer is 0.
  virtual std::int32_t truetype_text_info();
  // The extent of the drawing and of the current viewport, in device coordinates.
  virtual void set_true_bounds(const ZR_Printable_Bounds& bounds);
  virtual void set_current_viewport_bounds(const ZR_Printable_Bounds& bounds);
  virtual bool get_tessellate_text_to_triangles();
#if LINDRAM_DEVICE_TRANSPARENCY
  virtual void set_plot_transparency(bool on);
  virtual bool get_plot_transparency();
#endif

  const ZR_Printable_Bounds& get_true_bounds() const noexcept { return m_true_bounds; }
  const ZR_Printable_Bounds& get_current_viewport_bounds() const noexcept {
    return m_viewport_bounds;
  }
  ZR_Plotter_Options& get_plotter_options() noexcept { return m_plotter_options; }
  const ZR_Plotter_Options& get_plotter_options() const noexcept { return m_plotter_options; }

 protected:
  ZR_Plotter_Device_Data();

  // The device's own definition; owned and deleted by the derived device.
  ZR_Plotter_Definition* m_definition = nullptr;
  ZR_Smart_Pointer<ZR_Error_Handler> m_error_handler;
  ZR_Plotter_Options m_plotter_options;

 private:
  ZR_Printable_Bounds m_true_bounds;
  ZR_Printable_Bounds m_viewport_bounds;
#if LINDRAM_DEVICE_TRANSPARENCY
  bool m_plot_transparency = false;
#endif
};
