#include "platform/win/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/win/drives.h"

namespace {

// The Linux mode of a Windows mode; empty when the mode is not one the runtime accepts.
std::string linux_mode(std::u16string_view mode) {
  if (mode.empty() || (mode[0] != u'r' && mode[0] != u'w' && mode[0] != u'a')) return {};
  std::string result(1, static_cast<char>(mode[0]));
  bool plus = false;
  bool translation = false;
  for (const char16_t c : mode.substr(1)) {
    if (c == u'+' && !plus) {
      plus = true;
    } else if ((c == u'b' || c == u't') && !translation) {
      translation = true;  // text and binary streams are the same on Linux
    } else {
      return {};
    }
  }
  if (plus) result += '+';
  return result;
}

}  // namespace

std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode) {
  if (path == nullptr || mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  const std::string stdio_mode = linux_mode(mode);
  if (stdio_mode.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  const std::optional<std::string> file = win::to_linux_path(path);
  if (!file) {
    errno = ENOENT;
    return nullptr;
  }
  std::FILE* stream = std::fopen(file->c_str(), stdio_mode.c_str());
  // Linux opens a folder for reading; the Windows runtime refuses it.
  struct stat status {};
  if (stream != nullptr && fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(stream);
    errno = EACCES;
    return nullptr;
  }
  return stream;
}
