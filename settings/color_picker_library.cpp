/*
 * Finds the colour picker library beside the running program and loads it by that full path;
 * LoadColorPickerLibrary calls LoadLibrary only with a path that ColorPickerPath has built.
 */
#include "settings/color_picker_library.h"

#include <array>

#include "platform/release/host_text.h"
#include "platform/win/host_text_calls.h"

namespace lindram::settings {

std::optional<host_string> ColorPickerPath() {
  // Paths the system gives hold at most 32767 characters.
  std::array<host_char, 32768> buffer{};
  const DWORD length = GetModuleFileName(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // GetModuleFileName returns the buffer size when it had to cut the path short, so a length equal
  // to it is refused like a failure.
  if (length == 0 || length >= buffer.size()) return std::nullopt;
  const host_string program(buffer.data(), length);
  const std::size_t slash = program.find_last_of(HT("\\/"));
  const bool drive = program.size() > 2 && program[1] == HT(':') && program[2] == HT('\\');
  const bool share = program.starts_with(HT("\\\\"));
  if ((!drive && !share) || slash == host_string::npos) return std::nullopt;
  return program.substr(0, slash + 1) + color_picker_file_name;
}

HMODULE LoadColorPickerLibrary() {
  const std::optional<host_string> path = ColorPickerPath();
  return path ? LoadLibrary(path->c_str()) : nullptr;
}

}  // namespace lindram::settings
