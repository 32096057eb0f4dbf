// The build's help file: "drv_tarvo_vk42r63r_" with the language code and the host release's
// help extension.
#pragma once

#include <string>

#include "platform/release/host_release.h"

namespace lindram::settings {

inline host_string HelpFileName() {
  return host_string(HT("drv_tarvo_vk42r63r_")) + release::language_code +
         release::help_file_extension;
}

}  // namespace lindram::settings
