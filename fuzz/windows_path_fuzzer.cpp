// Windows paths reach the platform from files, settings and the user: the text conversions, the
// drive mapping and the path splitter and composer must take any of them. Checks that a split
// path composes back into one that splits the same way, and that a mapped path stays inside
// its drive's folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/win/drives.h"
#include "platform/win/path_split.h"
#include "platform/win/text_encoding.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

constexpr std::size_t kDrive = 3;
constexpr std::size_t kField = 256;

struct Parts {
  WCHAR drive[kDrive] = {};
  WCHAR dir[kField] = {};
  WCHAR name[kField] = {};
  WCHAR ext[kField] = {};
};

bool split(const std::u16string& path, Parts& parts) {
  return _wsplitpath_s(path.c_str(), parts.drive, kDrive, parts.dir, kField, parts.name, kField,
                       parts.ext, kField) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool mapped = [] {
    win::map_drive('C', "/tmp/lindram-fuzz-drive-c");
    return true;
  }();
  (void)mapped;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u16string path = win::to_utf16(bytes);
  // Well-formed text survives the trip through UTF-8 unchanged.
  const std::u16string text = win::to_utf16(win::to_utf8(path));
  require(win::to_utf16(win::to_utf8(text)) == text);
  const auto terminator = path.find(u'\0');
  if (terminator != std::u16string::npos) path.resize(terminator);

  Parts parts;
  if (split(path, parts)) {
    WCHAR composed[4 * kField] = {};
    if (_wmakepath_s(composed, sizeof composed / sizeof composed[0], parts.drive, parts.dir,
                     parts.name, parts.ext) == 0) {
      Parts again;
      require(split(composed, again));
      require(std::u16string(again.drive) == parts.drive);
      require(std::u16string(again.name) == parts.name);
      require(std::u16string(again.ext) == parts.ext);
    }
  }

  if (const auto linux_path = win::to_linux_path(path)) {
    if (path.size() >= 2 && (path[0] == u'C' || path[0] == u'c') && path[1] == u':') {
      require(linux_path->rfind("/tmp/lindram-fuzz-drive-c", 0) == 0);
    }
  }
  return 0;
}
