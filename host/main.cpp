// The stand-in CAD host: works through the driver library exactly as the host does.
//
//   lindram describe [--driver <Windows path>] [--language <folder name>]
//   lindram configure <configuration> [--script <file>] [--driver <Windows path>]
//                     [--language <folder name>]
//
// Drive C: is the folder named by LINDRAM_DRIVE_C, or "drive_c" beside the program.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/configure.h"
#include "host/describe.h"
#include "platform/release/host_release.h"
#include "platform/vomra/language.h"
#include "platform/win/drives.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"

namespace {

int usage() {
  std::cerr << "usage: lindram describe [--driver <Windows path>] [--language <folder name>]\n"
               "       lindram configure <configuration> [--script <file>]\n"
               "                         [--driver <Windows path>] [--language <folder name>]\n";
  return 2;
}

std::filesystem::path program_folder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path();
}

void map_drive_c() {
  std::filesystem::path folder;
  if (const char* setting = std::getenv("LINDRAM_DRIVE_C");
      setting != nullptr && *setting != '\0') {
    folder = setting;
  } else {
    folder = program_folder() / "drive_c";
  }
  std::filesystem::create_directories(folder);
  win::map_drive('C', folder);
}

// The driver of this build in the staged tree beside the program.
std::u16string default_driver_path() {
  const std::filesystem::path driver =
      program_folder() / "drivers" / (win::to_utf8(lindram::release::build_name) + ".vrd");
  return win::to_windows_path(driver);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() || (args[0] != "describe" && args[0] != "configure")) return usage();
  const bool configuring = args[0] == "configure";
  std::size_t first_option = 1;
  lindram::host::Configure_Options options;
  if (configuring) {
    if (args.size() < 2 || args[1].starts_with("--")) return usage();
    options.configuration = std::filesystem::path(std::string(args[1]));
    first_option = 2;
  }

  std::u16string driver = default_driver_path();
  for (std::size_t i = first_option; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return usage();
    if (args[i] == "--driver") {
      driver = win::to_utf16(args[++i]);
    } else if (args[i] == "--language") {
      vomra::set_language(win::to_utf16(args[++i]));
    } else if (configuring && args[i] == "--script") {
      options.script = std::filesystem::path(std::string(args[++i]));
    } else {
      return usage();
    }
  }

  map_drive_c();
  if (configuring) {
    options.driver = driver;
    return lindram::host::configure(options, std::cin, std::cout, std::cerr);
  }
  return lindram::host::describe(driver, std::cout, std::cerr);
}
