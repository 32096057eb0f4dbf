/*
 * Reads a whole file in 64 KiB chunks, stopping at max_bytes or at a short read; ferror then
 * separates end of file from failure.
 */
#include "platform/qv/windows_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/release/host_text.h"
#include "platform/win/files.h"
#include "platform/win/host_text_conversion.h"

namespace qv {

std::optional<std::string> read_windows_file(host_string_view windows_path, std::size_t max_bytes) {
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(
      _wfopen(win::wide_text(windows_path).c_str(), u"rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < max_bytes) {
    const std::size_t wanted = std::min(sizeof chunk, max_bytes - bytes.size());
    const std::size_t got = std::fread(chunk, 1, wanted, file.get());
    bytes.append(chunk, got);
    // A short read means end of file or an error; ferror below tells which.
    if (got < wanted) break;
  }
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace qv
