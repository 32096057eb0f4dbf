// What a host error thrown by the driver carried, for comparison in tests.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/corra/zr_error.h"
#include "platform/corra/zr_severe_error.h"
#include "platform/release/host_text.h"

namespace lindram::test {

struct Host_Error {
  bool severe = false;
  int number = 0;
  host_string function;
  host_string detail;
  host_string revision;
};

// The host error that `action` throws; none when it returns.
inline std::optional<Host_Error> host_error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const ZR_Error& error) {
    return Host_Error{dynamic_cast<const ZR_Severe_Error*>(&error) != nullptr,
                      error.message_number(), host_string(error.function_text().view()),
                      host_string(error.detail_text().view()),
                      host_string(error.revision_text().view())};
  }
  return std::nullopt;
}

}  // namespace lindram::test
