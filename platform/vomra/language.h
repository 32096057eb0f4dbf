// The host's language folder name: the folder beside the driver that holds its language files.
#pragma once

#include <string>

#include "platform/framework/c_string.h"
#include "platform/release/host_text.h"

// "en" unless the host set another; may be empty.
CString GetLanguage();

namespace vomra {

void set_language(host_string folder_name);

}  // namespace vomra
