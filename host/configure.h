// `lindram configure`: the custom properties of a saved plotter configuration, as the host's
// plotter configuration editor runs them.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace lindram::host {

// Exit codes of `lindram configure`.
inline constexpr int configure_saved = 0;      // OK in some opening: the items are saved
inline constexpr int configure_failed = 1;     // an error, told on the error stream
inline constexpr int configure_usage = 2;      // the command line is wrong
inline constexpr int configure_cancelled = 3;  // Cancel in every opening: the file is untouched

struct Configure_Options {
  std::filesystem::path configuration;          // made at OK when it does not exist
  std::optional<std::filesystem::path> script;  // else commands come from `terminal`
  std::u16string driver;                        // Windows path of the driver library
};

int configure(const Configure_Options& options, std::istream& terminal, std::ostream& out,
              std::ostream& errors);

}  // namespace lindram::host
