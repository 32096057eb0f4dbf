#include "host/error_report.h"

#include <ostream>

#include "platform/corra/zr_exception.h"

namespace lindram::host {

void print_host_error(const ZR_Exception& error, std::ostream& out) {
  out << "error " << error.message_number() << ": " << error.message_text().to_utf8() << '\n'
      << "function: " << error.function_text().to_utf8() << '\n'
      << "detail: " << error.detail_text().to_utf8() << '\n'
      << "trail:";
  for (const ZR_String& name : error.trail()) out << ' ' << name.to_utf8();
  out << '\n';
}

}  // namespace lindram::host
