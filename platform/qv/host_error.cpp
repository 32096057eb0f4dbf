#include "platform/qv/host_error.h"

#include <new>

#include "platform/corra/zr_error.h"

namespace qv {

namespace {
constexpr const char16_t* revision = u"$Workfile: qv $";
}

void throw_host_error(int message_number, const char16_t* function_text,
                      const std::u16string& detail) {
  auto* error = new ZR_Error(nullptr, message_number, function_text, detail.c_str(), revision);
  if (error == nullptr) throw std::bad_alloc();
  throw error;
}

std::u16string file_line_detail(const std::u16string& file, std::size_t line,
                                const std::u16string& what) {
  const std::string digits = std::to_string(line);
  return file + u"(" + std::u16string(digits.begin(), digits.end()) + u"): " + what;
}

}  // namespace qv
