/*
 * Finds a bitmap by scanning the module's resource table in order; no table or no such id gives
 * null, and among duplicate ids the first wins.
 */
#include "platform/win/bitmap_resources.h"

#include "platform/win/modules.h"

namespace win {

const BitmapResource* find_bitmap(HINSTANCE module, UINT id) {
  const ResourceTable* resources = module_resources(module);
  if (resources == nullptr) return nullptr;
  for (const BitmapResource& bitmap : resources->bitmaps) {
    if (bitmap.id == id) return &bitmap;
  }
  return nullptr;
}

}  // namespace win
