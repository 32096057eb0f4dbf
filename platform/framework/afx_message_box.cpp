/*
 * Shows a message box captioned with the application name, or with the title of the current
 * module's file when that name is null or empty. The text and caption reach the system as wide
 * strings.
 */
#include "platform/framework/afx_message_box.h"

#include <string>
#include <vector>

#include "platform/framework/module_state.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/modules.h"

namespace {

std::u16string module_file_name(HMODULE module) {
  std::vector<WCHAR> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // GetModuleFileNameW returns the full buffer size when the path was cut short, so only a
    // shorter length is a complete name. Otherwise the buffer doubles (260, 520, ...) and the call
    // repeats. A length of 0 means failure and gives an empty name.
    if (length < buffer.size()) return std::u16string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// The file name without folder and extension.
std::u16string file_title(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(u'.');
  // dot > 0 keeps a name that starts with a dot whole: ".profile" stays ".profile", while
  // "a.b.vrd" becomes "a.b".
  if (dot != std::u16string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::u16string(name);
}

}  // namespace

int AfxMessageBox(const host_char* text, UINT type, UINT /*help_id*/) {
  const host_char* name = AfxGetAppName();
  const std::u16string caption = name != nullptr && name[0] != HT('\0')
                                     ? win::wide_text(name)
                                     : file_title(module_file_name(AfxGetInstanceHandle()));
  return MessageBoxW(nullptr, win::Wide_Text(text), caption.c_str(), type);
}
