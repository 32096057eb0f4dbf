// The texts the driver sets in the spool status window; they belong to the build's language
// (resources/<lang>/tables/).
#pragma once

#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::tables {

// A format with one %d: the number of copies.
host_string_view spool_status_title_with_copies();
host_string_view spool_status_current_page();

}  // namespace lindram::tables
