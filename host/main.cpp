// The stand-in CAD host: works through the driver library exactly as the host does.
//
//   lindram plot [<configuration> <drawing>] [--progress | --no-progress] [--driver <path>]
//   lindram describe [--driver <Windows path>] [--language <folder name>]
//   lindram configure <configuration> [--script <file>] [--driver <Windows path>]
//                     [--language <folder name>]
//
// Drive C: is the folder named by LINDRAM_DRIVE_C, or "drive_c" beside the program.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/configure.h"
#include "host/describe.h"
#include "host/host_text_utf8.h"
#include "host/plot_command.h"
#include "host/shown_text.h"
#include "platform/release/host_release.h"
#include "platform/vomra/language.h"
#include "platform/win/drives.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"

namespace {

constexpr std::string_view plot_usage =
    "usage: lindram plot [<configuration> <drawing>] [--progress | --no-progress]\n"
    "                    [--driver <Windows path>] [--language <folder name>]\n"
    "  Prints the drawing with the saved plotter configuration, to the plot file or port it\n"
    "  names. Without them, prints the built-in sample sheet to lindram-sample.pwg in the\n"
    "  current folder. How far the page is drawn and the spool status show on standard\n"
    "  error when that is a terminal (--progress: always, --no-progress: never). Ctrl-C,\n"
    "  SIGQUIT, SIGTERM and SIGHUP cancel the page; a plot file is replaced only by a whole\n"
    "  plot.\n"
    "  Exit: 0 printed, 1 error, 2 usage, 3 cancelled.\n";
constexpr std::string_view describe_usage =
    "usage: lindram describe [--driver <Windows path>] [--language <folder name>]\n"
    "  Loads the driver and tells what it offers.\n";
constexpr std::string_view configure_usage =
    "usage: lindram configure <configuration> [--script <file>]\n"
    "                         [--driver <Windows path>] [--language <folder name>]\n"
    "  Runs the driver's custom properties on a saved plotter configuration; commands come from\n"
    "  the terminal or the script; \"reopen\" opens them again in the same run.\n";

void print_usage(std::ostream& out) {
  out << "lindram: the stand-in CAD host of the TARVO VK42R63R driver\n"
      << plot_usage << describe_usage << configure_usage
      << "lindram --help, lindram <command> --help: this text, or the command's part of it.\n";
}

int usage_error(std::string_view what) {
  std::cerr << "lindram: " << what << '\n';
  print_usage(std::cerr);
  return 2;
}

std::filesystem::path program_folder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path();
}

// Maps drive C: onto its folder, made when missing. Nothing of the host runs without it, so a
// setting that names no usable folder ends the run with the setting and the system's reason.
bool map_drive_c(std::ostream& errors) {
  std::filesystem::path folder;
  std::string setting_name = "LINDRAM_DRIVE_C";
  std::error_code error;
  if (const char* setting = std::getenv("LINDRAM_DRIVE_C");
      setting != nullptr && *setting != '\0') {
    folder = setting;
  } else {
    setting_name = "drive C: beside the program";
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
      errors << "lindram: " << setting_name
             << ": cannot find the program's folder: " << error.message() << '\n';
      return false;
    }
    folder = program.parent_path() / "drive_c";
  }
  const auto refuse = [&](std::string_view why) {
    errors << "lindram: " << setting_name << " (" << lindram::host::shown_text(folder.string())
           << "): " << why << '\n';
    return false;
  };
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    return refuse("is not a folder");
  }
  std::filesystem::create_directories(folder, error);
  if (error) return refuse("cannot make the folder: " + error.message());
  if (!std::filesystem::is_directory(folder, error)) {
    return refuse(error ? "cannot use the folder: " + error.message() : "is not a folder");
  }
  win::map_drive('C', folder);
  return true;
}

// The driver of this build in the staged tree beside the program.
std::u16string default_driver_path() {
  const std::filesystem::path driver =
      program_folder() / "drivers" /
      (lindram::host::utf8_of(lindram::release::build_name) + ".vrd");
  return win::to_windows_path(driver);
}

// Opens each of standard input, output and error that the program was started without on
// /dev/null, so that no file it opens takes its number and gets what is meant for it (the
// progress line in a plot file). False, with errno, when one could not be opened.
bool open_closed_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number, since the ones below it are open.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened < 0) return false;
    if (opened != fd) {
      const int moved = ::dup2(opened, fd);
      ::close(opened);
      if (moved < 0) return false;
    }
  }
  return true;
}

// What the program says on standard output, all written: else why not, on standard error, and
// exit 1 where the command would have succeeded.
int with_standard_output_written(int status) {
  std::cout.flush();
  errno = 0;
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (written) return status;
  // A write that failed earlier may have left errno to later calls; a pipe tells at any time
  // that its reader has gone.
  int error = errno;
  if (pollfd output{STDOUT_FILENO, POLLOUT, 0};
      ::poll(&output, 1, 0) > 0 && (output.revents & POLLERR) != 0) {
    error = EPIPE;
  }
  std::string why = "standard output could not all be written";
  if (error == EPIPE) {
    why = "the reader of standard output went away";
  } else if (error == EFBIG) {
    why = "standard output: the file-size limit was reached";
  } else if (error != 0) {
    why += std::string(": ") + std::strerror(error);
  }
  std::cerr << "lindram: " << why << '\n';
  return status == 0 ? 1 : status;
}

int run(const std::vector<std::string_view>& args) {
  if (args.empty()) return usage_error("no command");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    print_usage(std::cout);
    return 0;
  }
  const std::string_view command = args[0];
  if (command != "describe" && command != "configure" && command != "plot") {
    return usage_error("unknown command '" + lindram::host::shown_text(command) + "'");
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::cout << (command == "plot"        ? plot_usage
                    : command == "configure" ? configure_usage
                                             : describe_usage);
      return 0;
    }
  }

  std::u16string driver = default_driver_path();
  lindram::host::Configure_Options configure_options;
  lindram::host::Plot_Options plot_options;
  std::vector<std::string_view> operands;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--driver" && has_value) {
      driver = win::to_utf16(args[++i]);
    } else if (arg == "--language" && has_value) {
      vomra::set_language(lindram::host::host_text_of_utf8(args[++i]));
    } else if (command == "configure" && arg == "--script" && has_value) {
      configure_options.script = std::filesystem::path(std::string(args[++i]));
    } else if (command == "plot" && arg == "--progress") {
      plot_options.progress = lindram::host::Progress_Display::always;
    } else if (command == "plot" && arg == "--no-progress") {
      plot_options.progress = lindram::host::Progress_Display::never;
    } else if (arg.starts_with("-")) {
      return usage_error("unknown option or missing value: '" + lindram::host::shown_text(arg) +
                         "'");
    } else {
      operands.push_back(arg);
    }
  }

  if (command == "describe") {
    if (!operands.empty()) return usage_error("describe takes no operands");
    if (!map_drive_c(std::cerr)) return 1;
    return lindram::host::describe(driver, std::cout, std::cerr);
  }
  if (command == "configure") {
    if (operands.size() != 1) return usage_error("configure takes one configuration file");
    configure_options.configuration = std::filesystem::path(std::string(operands[0]));
    configure_options.driver = driver;
    if (!map_drive_c(std::cerr)) return lindram::host::configure_failed;
    return lindram::host::configure(configure_options, std::cin, std::cout, std::cerr);
  }
  if (operands.size() == 1 || operands.size() > 2) {
    return usage_error("plot takes a configuration and a drawing, or nothing");
  }
  if (operands.size() == 2) {
    plot_options.configuration = std::filesystem::path(std::string(operands[0]));
    plot_options.drawing = std::filesystem::path(std::string(operands[1]));
  }
  plot_options.driver = driver;
  if (!map_drive_c(std::cerr)) return lindram::host::plot_failed;
  return lindram::host::plot(plot_options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, before anything is opened.
  if (!open_closed_standard_descriptors()) {
    const int error = errno;  // before the message's own writes
    std::cerr << "lindram: cannot open /dev/null in place of a closed standard descriptor: "
              << std::strerror(error) << '\n';
    return 1;
  }
  // A reader that goes away and the file-size limit end writes with an error that is said, not
  // the program in silence.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  return with_standard_output_written(run({argv + 1, argv + argc}));
}
