#include "platform/morvane/output_file.h"

#include "platform/win/files.h"

namespace morvane {

std::FILE* open_output_file(const ZR_String& path) { return _wfopen(path.c_str(), u"wb"); }

}  // namespace morvane
