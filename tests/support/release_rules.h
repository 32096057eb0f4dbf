// What each host release must do, written out for the tests so that they check the build
// against these rules rather than against the values the build itself uses.
#pragma once

#include <string>
#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::test {

struct ReleaseRules {
  std::string_view release;     // "9.0"
  std::string_view generation;  // the suffix of the host libraries' names: corra9.dll
  host_string_view build_name;  // tarvo_vk42r63r_en_9
  bool language_folder;         // resource library and capability file in drivers\en
  host_string_view version;     // the meta capabilities' driver version
  bool html_help;               // else WinHelp
  host_string_view help_file;   // the hints and Help file
  host_string_view hints_topic;
  bool transparency_operations;      // the device base's three transparency operations
  bool fat_dots_off;                 // establishing the configuration turns fat dots off
  bool window_size_on_establish;     // ... and sets the renderer window size again
  bool working_file_in_temp_folder;  // else beside the driver
  bool locked_reference_counts;      // else interlocked
  // Host texts are 8-bit in code page 1252: a character the code page lacks becomes '?'.
  bool code_page_texts;
  std::string_view page_image_library;  // the host library that holds the page: QxImaging.dll
};

// The rules of the release this build was configured for.
const ReleaseRules& release_rules();

// The resource library's name as the start-up failure message spells it.
host_string resource_library_display_name();

}  // namespace lindram::test
