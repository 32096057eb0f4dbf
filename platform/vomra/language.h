// The host's language folder name: the folder beside the driver that holds its language files.
#pragma once

#include <string>

#include "platform/framework/c_string.h"

// "en" unless the host set another; may be empty.
CString GetLanguage();

namespace vomra {

void set_language(std::u16string folder_name);

}  // namespace vomra
