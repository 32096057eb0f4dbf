// The fault switch's count of images made, which Image::create tells of each image it was asked
// for (made or not).
#pragma once

namespace Ovra::detail {

void count_image_made();

}  // namespace Ovra::detail
