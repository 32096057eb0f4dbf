// The spool status window: a modeless dialog of the language resource library, titled "Print
// Spool Status", with a bar of the page's rows (in the replay of further copies: of the chunks)
// and, with two or more copies, a bar of the copies. The driver steps the bars; it runs no
// message loop. One window at a time; its values are process-wide (process_values.h).
#pragma once

#include <cstdint>

namespace lindram::device::spool_status {

enum class Template : int { to_device = 112, to_file = 116, nothing_drawn = 117 };

// Opens the window for a page of `rows` rows and `copies` copies.
void open(Template which, std::int32_t rows, std::int32_t copies);
// A row sent: steps the rows bar and counts the row for the copies bar.
void step_row();
// The start of a replayed copy: the rows bar counts chunks 0 to `last_chunk`.
void start_copy(std::int32_t last_chunk);
// A chunk sent again, counted like a row.
void step_chunk();
// Ends the dialog; nothing happens when no window is open.
void close();

}  // namespace lindram::device::spool_status
