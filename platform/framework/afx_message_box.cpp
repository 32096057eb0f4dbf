#include "platform/framework/afx_message_box.h"

#include <string>
#include <vector>

#include "platform/framework/module_state.h"
#include "platform/release/host_text.h"
#include "platform/win/modules.h"

namespace {

host_string module_file_name(HMODULE module) {
  std::vector<WCHAR> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return host_string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// The file name without folder and extension.
host_string file_title(host_string_view path) {
  const std::size_t slash = path.find_last_of(HT("\\/"));
  host_string_view name = slash == host_string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(HT('.'));
  if (dot != host_string_view::npos && dot > 0) name = name.substr(0, dot);
  return host_string(name);
}

}  // namespace

int AfxMessageBox(const WCHAR* text, UINT type, UINT /*help_id*/) {
  const WCHAR* name = AfxGetAppName();
  host_string caption = name != nullptr && name[0] != HT('\0')
                            ? host_string(name)
                            : file_title(module_file_name(AfxGetInstanceHandle()));
  return MessageBoxW(nullptr, text, caption.c_str(), type);
}
