// The message boxes that tell the user the print engine library is missing, or could not be
// loaded for want of memory; their texts belong to the build's language (resources/<lang>/tables/).
#pragma once

#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::tables {

host_string_view engine_missing_text();
host_string_view engine_out_of_memory_text();
host_string_view engine_missing_caption();

}  // namespace lindram::tables
