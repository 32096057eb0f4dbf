/*
 * Records each reported error as a ZR_Error_Report. When an echo stream is set, it also prints the
 * error as one message line followed by one indented line per trail name.
 */
#include "platform/corra/zr_error_handler.h"

#include <string>

#include "platform/corra/zr_exception.h"

ZR_Error_Handler::~ZR_Error_Handler() = default;

void ZR_Error_Handler::report(const ZR_Exception& error) {
  ZR_Error_Report entry{error.message_number(), error.message_text(), error.function_text(),
                        error.detail_text(), error.trail()};
  if (m_echo != nullptr) {
    std::string line = "Error " + std::to_string(entry.message_number) + ": " +
                       entry.message_text.to_utf8() + " [" + entry.function_text.to_utf8() + "] " +
                       entry.detail_text.to_utf8();
    for (const ZR_String& name : entry.trail) line += "\n  in " + name.to_utf8();
    std::fprintf(m_echo, "%s\n", line.c_str());
  }
  // The report is kept even when nothing is printed.
  m_reports.push_back(std::move(entry));
}
