#include "platform/morvane/output_file.h"

#include "platform/release/host_text.h"
#include "platform/win/files.h"

namespace morvane {

std::FILE* open_output_file(const ZR_String& path) { return _wfopen(path.c_str(), HT("wb")); }

}  // namespace morvane
