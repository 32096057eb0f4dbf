// What the host asks of a finished plotter definition about its custom properties: whether it
// has them, running their dialog, and the help file that explains them.
#include "definition/rasterpldef.h"
#include "platform/framework/c_wnd.h"
#include "platform/framework/module_state.h"
#include "platform/release/host_release.h"
#include "settings/dlg_custom_settings.h"
#include "settings/help_file.h"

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
