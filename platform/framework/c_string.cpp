#include "platform/framework/c_string.h"

#include <vector>

#include "platform/framework/resource_chain.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/string_resources.h"

bool CString::LoadString(UINT id) {
  HINSTANCE module = AfxFindStringResourceHandle(id);
  if (module == nullptr) return false;
  std::vector<char16_t> buffer(256);
  for (;;) {
    const int length = LoadStringW(module, id, buffer.data(), static_cast<int>(buffer.size()));
    // A copy that filled the buffer may have been cut; try again with more room.
    if (static_cast<std::size_t>(length) + 1 < buffer.size()) {
      text_ = win::host_text(std::u16string_view(buffer.data(), static_cast<std::size_t>(length)));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}
