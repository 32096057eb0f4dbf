// Bitmap resources of a module, by id, as a picture control or LoadBitmap finds them.
#pragma once

#include "platform/win/module_image.h"

namespace win {

// Null when the module has no bitmap of that id.
const BitmapResource* find_bitmap(HINSTANCE module, UINT id);

}  // namespace win
