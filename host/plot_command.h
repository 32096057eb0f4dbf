// `lindram plot`: prints a drawing with a saved host configuration, or without arguments the
// built-in sample sheet with the built-in configuration to a PWG Raster file in the current
// folder.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace lindram::host {

// Exit codes of `lindram plot`.
inline constexpr int plot_printed = 0;
inline constexpr int plot_failed = 1;     // an error, told on the error stream; nothing sent when
                                          // the configuration or the drawing is at fault
inline constexpr int plot_usage = 2;      // the command line is wrong
inline constexpr int plot_cancelled = 3;  // Ctrl-C, SIGTERM or SIGHUP: the page ended as a
                                          // cancel ends it

enum class Progress_Display { automatic, always, never };

struct Plot_Options {
  // Both or neither: without them the sample sheet is printed.
  std::optional<std::filesystem::path> configuration;
  std::optional<std::filesystem::path> drawing;
  std::u16string driver;  // Windows path of the driver library
  // The status window as a progress line on the error stream: automatic shows it when the error
  // stream is a terminal.
  Progress_Display progress = Progress_Display::automatic;
};

// What the host says goes to `out`, or to `errors` when the printer data goes to standard output
// (the port "-").
int plot(const Plot_Options& options, std::ostream& out, std::ostream& errors);

}  // namespace lindram::host
