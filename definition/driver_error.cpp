#include "definition/driver_error.h"

#include "definition/resource_dll.h"
#include "platform/corra/zr_error.h"

namespace lindram::driver {

void throw_error(int number, const char16_t* function, const char16_t* detail,
                 const char16_t* revision) {
  throw ZR_Error(get_resource_dll(), number, function, detail, revision);
}

}  // namespace lindram::driver
