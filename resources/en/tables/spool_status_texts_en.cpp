// English texts of the spool status window.
#include "tables/spool_status_texts.h"

namespace lindram::tables {

// Zero-terminated literals: data() is handed to the window as a text.
std::u16string_view spool_status_title_with_copies() { return u"Print Spool Status (%d Copies)"; }

std::u16string_view spool_status_current_page() { return u"Current Page"; }

}  // namespace lindram::tables
