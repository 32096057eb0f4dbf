/*
 * Asks the platform how many processors are available and compares with one.
 */
#include "host/processors.h"

#include "platform/win/system_info.h"

namespace lindram::host {

bool several_processors() { return win::processors_available() > 1; }

}  // namespace lindram::host
