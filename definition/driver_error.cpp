/*
 * Loads detail texts from the driver's resource library and throws the host's ordinary or severe
 * error, each built against that same library.
 */
#include "definition/driver_error.h"

#include "definition/resource_dll.h"
#include "platform/corra/zr_severe_error.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_calls.h"

namespace lindram::driver {

namespace {

constexpr int kDetailBufferSize = 4096;

}  // namespace

host_string load_detail(unsigned id) {
  host_string buffer(kDetailBufferSize, HT('\0'));
  // Text longer than the buffer is cut short. An unknown id returns 0, which leaves an empty
  // string.
  const int length = LoadString(get_resource_dll(), id, buffer.data(), kDetailBufferSize);
  buffer.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return buffer;
}

void throw_error(int number, const host_char* function, const host_char* detail,
                 const host_char* revision) {
  throw ZR_Error(get_resource_dll(), number, function, detail, revision);
}

void throw_severe_error(int number, const host_char* function, const host_char* detail,
                        const host_char* revision) {
  throw ZR_Severe_Error(get_resource_dll(), number, function, detail, revision);
}

}  // namespace lindram::driver
