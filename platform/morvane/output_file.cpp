#include "platform/morvane/output_file.h"

#include <string>

namespace morvane {

// Until the Windows layer maps drive letters, paths are taken as the local system's.
std::FILE* open_output_file(const ZR_String& path) {
  const std::string local = path.to_utf8();
  return std::fopen(local.c_str(), "wb");
}

}  // namespace morvane
