// Built into a copy of the driver library for the tests; the driver itself exports nothing of
// this.
#include "tests/device/staged/device_probe.h"

extern "C" __attribute__((visibility("default"))) const lindram::test::Device_Probe*
lindram_device_probe() {
  static const lindram::test::Device_Probe probe{
      &lindram::device::current_output_driver, &lindram::device::engine_folder,
      &lindram::device::color_lookup,          &lindram::device::engine_job_name,
      &lindram::device::grey_output,           &lindram::device::indexed_mono,
  };
  return &probe;
}
