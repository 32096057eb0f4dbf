#include "host/error_report.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/corra/zr_error_handler.h"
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

bool print_handler_reports(const ZR_Error_Handler& handler, std::ostream& out) {
  // A failure that every page met again is said once.
  std::vector<std::string> said;
  for (const ZR_Error_Report& report : handler.reports()) {
    std::string line = report.message_text.to_utf8() + ": " + report.detail_text.to_utf8();
    if (std::find(said.begin(), said.end(), line) != said.end()) continue;
    out << line << '\n';
    said.push_back(std::move(line));
  }
  return !handler.reports().empty();
}

}  // namespace lindram::host
