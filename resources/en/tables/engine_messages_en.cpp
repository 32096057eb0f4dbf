// English texts of the missing print engine's message box.
#include "tables/engine_messages.h"

namespace lindram::tables {

// Zero-terminated literals: data() is handed to the message box as a text.
std::u16string_view engine_missing_text() { return u"T_KZPW31.DLL has not been installed."; }

std::u16string_view engine_missing_caption() { return u"Serious Lindram error"; }

}  // namespace lindram::tables
