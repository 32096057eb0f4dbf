// The host's saved configuration reader on any text: it must parse or refuse with its error,
// and whatever it parses must be written back as a text that reads as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/host_configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lindram::host::Host_Configuration parsed;
  try {
    parsed = lindram::host::parse_host_configuration(text, "fuzz");
  } catch (const lindram::host::Configuration_Error&) {
    return 0;
  }
  const std::string written = lindram::host::format_host_configuration(parsed);
  const std::string again = lindram::host::format_host_configuration(
      lindram::host::parse_host_configuration(written, "written"));
  if (again != written) std::abort();
  return 0;
}
