// How the host program shows a host error: its message, function text, detail and trail.
#pragma once

#include <iosfwd>

class ZR_Exception;

namespace lindram::host {

void print_host_error(const ZR_Exception& error, std::ostream& out);

}  // namespace lindram::host
