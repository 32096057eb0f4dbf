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

void print_current_host_error(std::ostream& out) {
  try {
    throw;
  } catch (const ZR_Exception& error) {
    print_host_error(error, out);
  } catch (ZR_Exception* thrown) {
    const ZR_Exception_Owner error = ZR_Take_Exception(thrown);
    print_host_error(*error, out);
  }
}

}  // namespace lindram::host
