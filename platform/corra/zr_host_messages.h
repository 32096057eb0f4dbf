// Messages of the host's own libraries. Their errors carry a null resource handle and one of
// these numbers; ZR_Exception::message_text finds the text here.
#pragma once

#include <string_view>

#include "platform/corra/corra_api.h"
#include "platform/release/host_text.h"

namespace corra::message {

inline constexpr int malformed_property_file = 1000;
inline constexpr int property_file_not_found = 1001;
inline constexpr int property_file_wrong_type = 1002;
inline constexpr int output_not_opened = 1010;
inline constexpr int output_write_failed = 1011;
inline constexpr int output_not_configured = 1012;
inline constexpr int out_of_memory = 1020;

// The text of a host message; empty for a number the host does not know.
CORRA_API host_string_view host_message_text(int number);

}  // namespace corra::message
