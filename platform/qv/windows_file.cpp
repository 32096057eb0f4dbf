#include "platform/qv/windows_file.h"

#include <cstdio>
#include <memory>

namespace qv {

namespace {

// Interim mapping of drive Z: only, until the Windows layer's file functions are on main.
std::FILE* open_for_reading(std::u16string_view windows_path) {
  if (!(windows_path.starts_with(u"Z:\\") || windows_path.starts_with(u"z:\\"))) return nullptr;
  std::string path;
  for (const char16_t c : windows_path.substr(2)) {
    if (c >= 0x80 || c == 0) return nullptr;
    path += c == u'\\' ? '/' : static_cast<char>(c);
  }
  return std::fopen(path.c_str(), "rb");
}

}  // namespace

std::optional<std::string> read_windows_file(std::u16string_view windows_path, std::size_t max_bytes) {
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(open_for_reading(windows_path), &std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < max_bytes) {
    const std::size_t wanted = std::min(sizeof chunk, max_bytes - bytes.size());
    const std::size_t got = std::fread(chunk, 1, wanted, file.get());
    bytes.append(chunk, got);
    if (got < wanted) break;
  }
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace qv
