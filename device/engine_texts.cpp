/*
 * Converts host text to the engine's 8-bit code page 1252 form and builds the job information's
 * operating system text from a version query.
 */
#include "device/engine_texts.h"

#include <algorithm>

#include "platform/release/host_text.h"
#include "platform/win/code_page.h"
#include "platform/win/host_text_conversion.h"

namespace lindram::device {

std::string engine_text(host_string_view text, std::size_t limit) {
  // Host 8 texts are in code page 1252 already: their round trip through wide text gives them
  // back byte for byte.
  const std::u16string wide = win::wide_text(text);
  // A first call with no output buffer only measures the converted length, which sizes the string
  // that the second call fills.
  const int size = WideCharToMultiByte(CP_1252, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  // A failed measure returns 0, leaving an empty result.
  std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_1252, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size,
                        nullptr, nullptr);
  }
  // Code page 1252 is single-byte, so cutting at `limit` bytes keeps whole characters.
  if (out.size() > limit) out.resize(limit);
  return out;
}

std::string engine_system_text(bool queried, const OSVERSIONINFOW& version,
                               const std::string& previous) {
  if (!queried) return previous;
  std::string text = "WinNT.";
  // Major version 10, for example, gives only "WinNT.".
  if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 4 &&
      version.dwMajorVersion <= 6) {
    text += std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion);
  }
  return text;
}

}  // namespace lindram::device
