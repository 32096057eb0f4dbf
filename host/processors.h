// Whether work handed to a thread of its own can run beside the plotting thread.
#pragma once

namespace lindram::host {

// The process may run on more than one processor. Pinned to one, a second thread only takes
// turns with the first and costs a switch each time work is handed over.
[[nodiscard]] bool several_processors();

}  // namespace lindram::host
