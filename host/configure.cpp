#include "host/configure.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "host/configured_definition.h"
#include "host/console_user_agent.h"
#include "host/driver_library.h"
#include "host/error_report.h"
#include "host/host_configuration.h"
#include "platform/corra/zr_exception.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_text.h"
#include "platform/win/text_encoding.h"
#include "platform/win/user_agent.h"
#include "platform/win/window.h"

namespace lindram::host {
namespace {

// The host's own window over which the driver's dialog runs.
class Host_Window {
 public:
  Host_Window()
      : m_window(CreateWindowExW(0, u"LindramHost", u"Lindram - Plotter Configuration",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr)) {}
  Host_Window(const Host_Window&) = delete;
  Host_Window& operator=(const Host_Window&) = delete;
  ~Host_Window() {
    if (m_window != nullptr) DestroyWindow(m_window);
  }
  HWND get() const { return m_window; }

 private:
  HWND m_window;
};

int run(const Configure_Options& options, std::istream& terminal, std::ostream& out,
        std::ostream& errors) {
  std::error_code missing;
  const bool exists = std::filesystem::exists(options.configuration, missing);
  Host_Configuration saved =
      exists ? read_host_configuration(options.configuration) : Host_Configuration{};

  std::ifstream script_file;
  if (options.script) {
    script_file.open(*options.script);
    if (!script_file) {
      errors << options.script->string() << ": cannot open the script\n";
      return configure_failed;
    }
  }

  const auto library = Driver_Library::load(options.driver);
  if (!library) {
    errors << "cannot load the driver " << win::to_utf8(options.driver) << '\n';
    return configure_failed;
  }
  const auto factory = library->create_class_factory();
  if (!factory) {
    errors << "the driver exports no class factory\n";
    return configure_failed;
  }
  ZR_Smart_Pointer<ZR_Plotter_Definition> definition =
      build_definition(*factory, saved, options.configuration.string());

  Console_User_Agent agent(options.script ? static_cast<std::istream&>(script_file) : terminal,
                           options.script ? options.script->string() : std::string(), out);
  const win::Installed_User_Agent installed(agent);
  const Host_Window window;
  if (window.get() == nullptr) {
    errors << "cannot make the host's window\n";
    return configure_failed;
  }
  // The custom properties may be opened again in the same run, on the same definition, as the
  // host's editor allows: the driver keeps what one opening leaves for the next.
  bool saved_once = false;
  do {
    if (definition->CustomConfigure(window.get())) {
      take_custom_items(*definition, saved);
      write_host_configuration(options.configuration, saved);
      out << "saved: " << options.configuration.string() << '\n';
      saved_once = true;
    } else {
      out << "cancelled: nothing saved by this opening\n";
    }
  } while (agent.reopen_requested());
  return saved_once ? configure_saved : configure_cancelled;
}

}  // namespace

int configure(const Configure_Options& options, std::istream& terminal, std::ostream& out,
              std::ostream& errors) {
  try {
    return run(options, terminal, out, errors);
  } catch (const Configuration_Error& error) {
    errors << error.what() << '\n';
  } catch (...) {
    print_current_host_error(errors);
  }
  return configure_failed;
}

}  // namespace lindram::host
