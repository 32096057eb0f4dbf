/*
 * Opens the plot output file by converting the host path to wide text and opening it for binary
 * writing.
 */
#include "platform/morvane/output_file.h"

#include "platform/release/host_text.h"
#include "platform/win/files.h"
#include "platform/win/host_text_conversion.h"

namespace morvane {

std::FILE* open_output_file(const ZR_String& path) {
  return _wfopen(win::wide_text(path.view()).c_str(), u"wb");
}

}  // namespace morvane
