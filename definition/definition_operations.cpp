// What the host asks of a finished plotter definition while a user edits a configuration.
#include <string>

#include "definition/rasterpldef.h"
#include "platform/corra/zr_palette.h"
#include "platform/framework/c_wnd.h"
#include "platform/framework/module_state.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/release/host_release.h"
#include "platform/win/message_box.h"
#include "settings/dlg_custom_settings.h"
#include "settings/help_file.h"

namespace {

constexpr int kBitonal = 2;

}  // namespace

bool ZR_RASTER_Plotter_Definition::Custom_Config_UI_Available() { return true; }

bool ZR_RASTER_Plotter_Definition::CustomConfigure(HWND parent) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The host's window, wrapped for the dialog's parent and given back untouched however the
  // dialog ends, an error passing through included.
  struct Host_Window {
    explicit Host_Window(HWND window) { wrapper.Attach(window); }
    Host_Window(const Host_Window&) = delete;
    Host_Window& operator=(const Host_Window&) = delete;
    ~Host_Window() { wrapper.Detach(); }
    CWnd wrapper;
  } host(parent);
  // The host holds references of its own: dropping this one never deletes the definition.
  ZR_Smart_Pointer<ZR_Plotter_Definition> self(this);
  CDlgCustomSettings dialog(self, &host.wrapper);
  return dialog.DoModal() == IDOK;
}

bool ZR_RASTER_Plotter_Definition::get_driver_hints_helpfile(ZR_String& file, ZR_String& topic) {
  file = ZR_String(lindram::settings::HelpFileName());
  topic = ZR_String(lindram::release::html_help ? HT("html/menu01") : HT("About the VRD driver"));
  return true;
}

bool ZR_RASTER_Plotter_Definition::get_true_device_colors(
    ZR_Smart_Pointer<ZR_Palette> palette) const {
  if (!palette) return false;
  const auto capabilities = get_plotter_capabilities();
  if (!capabilities) return false;
  const auto rcm_capabilities = capabilities->get_res_color_mem_capabilities();
  if (!rcm_capabilities) return false;

  const auto configuration = get_plotter_configuration();
  const auto rcm_configuration =
      configuration ? configuration->get_res_color_mem_configuration() : nullptr;
  if (!rcm_configuration) return false;
  // A configuration whose current index names no entry has no device colours to tell.
  const auto entry = rcm_capabilities->get_entry(rcm_configuration->get_current_index());
  if (!entry || entry->get_color_system() != kBitonal) return false;

  palette->set_entry(0, 0xFF000000u);  // opaque black
  return true;
}
