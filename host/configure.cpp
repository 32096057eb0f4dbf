#include "host/configure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <streambuf>

#include "host/configured_definition.h"
#include "host/console_user_agent.h"
#include "host/driver_library.h"
#include "host/error_report.h"
#include "host/file_descriptor.h"
#include "host/held_signals.h"
#include "host/host_configuration.h"
#include "host/shown_text.h"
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

// The script's commands, read through the descriptor it was checked on: a regular file or a
// terminal, never a pipe or device that could block the open or never end.
class Script_File final : public std::streambuf {
 public:
  // Opens and checks the script; false with the reason in `why` when it is not usable.
  bool open(const std::filesystem::path& path, std::string& why) {
    m_fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (m_fd.get() < 0) {
      why = std::string("cannot open the script: ") + std::strerror(errno);
      return false;
    }
    struct stat status {};
    if (::fstat(m_fd.get(), &status) != 0) {
      why = std::string("cannot read the script: ") + std::strerror(errno);
      return false;
    }
    if (S_ISDIR(status.st_mode)) {
      why = "the script is a folder, not a file";
      return false;
    }
    if (!S_ISREG(status.st_mode) && ::isatty(m_fd.get()) == 0) {
      why = "the script is neither a regular file nor a terminal";
      return false;
    }
    const int flags = ::fcntl(m_fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(m_fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
      why = std::string("cannot read the script: ") + std::strerror(errno);
      return false;
    }
    return true;
  }
  Script_File() = default;
  Script_File(const Script_File&) = delete;
  Script_File& operator=(const Script_File&) = delete;
  ~Script_File() override = default;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t count = 0;
    do {
      count = ::read(m_fd.get(), m_buffer.data(), m_buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count <= 0) return traits_type::eof();
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + count);
    return traits_type::to_int_type(*gptr());
  }

 private:
  File_Descriptor m_fd{-1};
  std::array<char, 65536> m_buffer{};
};

int run(const Configure_Options& options, std::istream& terminal, std::ostream& out,
        std::ostream& errors) {
  std::error_code missing;
  const bool exists = std::filesystem::exists(options.configuration, missing);
  Host_Configuration saved =
      exists ? read_host_configuration(options.configuration) : Host_Configuration{};

  Script_File script_buffer;
  std::istream script_file(&script_buffer);
  if (options.script) {
    std::string why;
    if (!script_buffer.open(*options.script, why)) {
      errors << shown_text(options.script->string()) << ": " << why << '\n';
      return configure_failed;
    }
  }

  const auto library = Driver_Library::load(options.driver);
  if (!library) {
    errors << "cannot load the driver " << shown_text(win::to_utf8(options.driver)) << '\n';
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
                           options.script ? shown_text(options.script->string()) : std::string(),
                           out);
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
      // A script that had a line refused did not do what it says: OK after it saves nothing, so
      // that a configuration is never written with some of the script's changes left out.
      if (agent.script_failed_at() != 0) {
        out << "not saved: the script had a command refused\n";
        continue;
      }
      take_custom_items(*definition, saved);
      write_host_configuration(options.configuration, saved);
      out << "saved: " << shown_text(options.configuration.string()) << '\n';
      saved_once = true;
    } else {
      out << "cancelled: nothing saved by this opening\n";
    }
  } while (agent.reopen_requested());
  if (const int line = agent.script_failed_at(); line != 0) {
    errors << shown_text(options.script->string()) << ':' << line << ": a command was refused; "
           << (saved_once ? "only what OK saved before this line was saved" : "nothing was saved")
           << '\n';
    return configure_failed;
  }
  return saved_once ? configure_saved : configure_cancelled;
}

}  // namespace

int configure(const Configure_Options& options, std::istream& terminal, std::ostream& out,
              std::ostream& errors) {
  // A signal to stop takes effect only while the user's next command is awaited, so that the
  // configuration, the driver's working file and an export are each replaced whole or not at
  // all, and none of their temporary files is left behind.
  const Held_Signals held;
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
