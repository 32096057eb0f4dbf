// English texts of the message boxes of a print engine that is missing or cannot be loaded.
#include "platform/release/host_text.h"
#include "tables/engine_messages.h"

namespace lindram::tables {

// Zero-terminated literals: data() is handed to the message box as a text.
host_string_view engine_missing_text() { return HT("T_KZPW31.DLL has not been installed."); }

host_string_view engine_out_of_memory_text() {
  return HT("T_KZPW31.DLL could not be loaded: the memory ran out.");
}

host_string_view engine_missing_caption() { return HT("Serious Lindram error"); }

}  // namespace lindram::tables
