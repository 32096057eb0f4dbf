// Whether the working file holds what the custom properties dialog shows, so that Export may
// copy it: 1 after OK wrote the settings and the working file, 0 after anything that may make
// the per-paper values shown differ from the file. 0 when the library is loaded. One per process.
#pragma once

namespace lindram::settings {

int SettingsCommitted();
void SetSettingsCommitted(int committed);

}  // namespace lindram::settings
