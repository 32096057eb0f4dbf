// English texts of the spool status window.
#include "platform/release/host_text.h"
#include "tables/spool_status_texts.h"

namespace lindram::tables {

// Zero-terminated literals: data() is handed to the window as a text.
host_string_view spool_status_title_with_copies() { return HT("Print Spool Status (%d Copies)"); }

host_string_view spool_status_current_page() { return HT("Current Page"); }

}  // namespace lindram::tables
