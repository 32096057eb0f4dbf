// The pictures of the status and properties dialogs: bitmaps 138 (the maker's logo, 112 x 24),
// 139 (a large-format printer on its stand with a sheet coming out and a green arrow, 74 x 80),
// 140 (a stack of coloured file folders, 74 x 80) and 141 (a yellow round warning sign with an
// exclamation mark, 79 x 79).
#pragma once

#include "platform/win/module_image.h"

inline constexpr int kPictureCount = 4;
extern const win::BitmapResource kPictures[kPictureCount];
