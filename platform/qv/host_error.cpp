/*
 * Builds the host's error objects and the detail texts for errors tied to a place in a file.
 */
#include "platform/qv/host_error.h"

#include <new>

#include "platform/corra/zr_error.h"
#include "platform/release/host_text.h"

namespace qv {

namespace {
constexpr const host_char* revision = HT("$Workfile: qv $");
}

void throw_host_error(int message_number, const host_char* function_text,
                      const host_string& detail) {
  auto* error = new ZR_Error(nullptr, message_number, function_text, detail.c_str(), revision);
  if (error == nullptr) throw std::bad_alloc();
  throw error;
}

host_string file_line_detail(const host_string& file, std::size_t line, const host_string& what) {
  const std::string digits = std::to_string(line);
  return file + HT("(") + host_string(digits.begin(), digits.end()) + HT("): ") + what;
}

}  // namespace qv
