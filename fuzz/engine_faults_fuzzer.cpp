// The print engine stand-in's TARVO_ENGINE_FAIL setting: any text, any entry point, any call.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/engine_faults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view faults(reinterpret_cast<const char*>(data), size);
  // A malformed setting is reported on standard error at every call: checked once here.
  if (engine::fault_setting_error(faults)) return 0;
  for (const std::string_view entry : {"InitJob", "InitPage", "BandOut", "TerminatePage"}) {
    for (int call = 0; call < 4; ++call) (void)engine::injected_failure(faults, entry, call);
  }
  return 0;
}
