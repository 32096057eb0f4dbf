// What a test driver library exports beyond the driver's own entry points: the device's
// process-wide values, which the driver keeps to itself.
#pragma once

#include <string>

#include "device/process_values.h"
#include "platform/release/host_text.h"

namespace lindram::test {

struct Device_Probe {
  RASTER_Driver* (*current_output_driver)();
  const host_string& (*engine_folder)();
  device::Color_Lookup& (*color_lookup)();
  const char* (*engine_job_name)();
  bool (*grey_output)();
  bool (*indexed_mono)();
};

// The name under which the probe library exports `const Device_Probe* (*)()`.
inline constexpr const char* device_probe_symbol = "lindram_device_probe";

}  // namespace lindram::test
