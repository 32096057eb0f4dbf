// `lindram describe`: what the driver tells the host about itself and its printers.
#pragma once

#include <iosfwd>
#include <string>

namespace lindram::host {

// Loads the driver at the Windows path, builds a plotter definition through its class factory,
// fills its capabilities through the driver's capability loader, and prints one `name: value`
// line each. Host errors are printed to `errors`; the result is the program's exit status.
int describe(const std::u16string& driver_path, std::ostream& out, std::ostream& errors);

}  // namespace lindram::host
