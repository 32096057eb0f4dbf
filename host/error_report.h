// How the host program shows a host error: its message, function text, detail and trail.
#pragma once

#include <iosfwd>

class ZR_Error_Handler;
class ZR_Exception;

namespace lindram::host {

void print_host_error(const ZR_Exception& error, std::ostream& out);

// Inside a catch handler: prints the host error being handled, whether it was thrown as an
// object or as a pointer the host hands over (which it then deletes). Anything else is thrown on.
void print_current_host_error(std::ostream& out);

// Prints what was reported through the handler, one line each in the host's own text: its
// message and detail. Answers whether there was anything.
bool print_handler_reports(const ZR_Error_Handler& handler, std::ostream& out);

}  // namespace lindram::host
