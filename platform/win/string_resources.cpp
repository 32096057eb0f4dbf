/*
 * Looks a string up by id in the module's resource table and copies it into the caller's buffer,
 * cut to fit and always terminated; the buffer is emptied first, so every failure after the size
 * check leaves it empty.
 */
#include "platform/win/string_resources.h"

#include <algorithm>
#include <string_view>

#include "platform/win/last_error.h"
#include "platform/win/modules.h"

int LoadStringW(HINSTANCE module, UINT id, WCHAR* buffer, int size) {
  if (buffer == nullptr || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  buffer[0] = u'\0';
  const win::ResourceTable* resources = win::module_resources(module);
  if (resources == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  const auto& strings = resources->strings;
  const auto entry = std::find_if(strings.begin(), strings.end(),
                                  [id](const win::StringEntry& item) { return item.id == id; });
  if (entry == strings.end() || entry->text == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  const std::u16string_view text(entry->text);
  // One place is kept for the terminator: the text "Hello" with size 4 copies "Hel" and returns 3.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  text.copy(buffer, length);
  buffer[length] = u'\0';
  return static_cast<int>(length);
}
