// A line of a `lindram configure` script: it must parse or be refused with its error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/configure_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)lindram::host::parse_configure_command(
        std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const lindram::host::Command_Error&) {
  }
  return 0;
}
