// The message box that tells the user the print engine library is missing; its texts belong to
// the build's language (resources/<lang>/tables/).
#pragma once

#include <string_view>

namespace lindram::tables {

std::u16string_view engine_missing_text();
std::u16string_view engine_missing_caption();

}  // namespace lindram::tables
