// The width of the library's SSE2 kernels (the run fill, the tile kernels): SSE2, which every
// x86-64 processor has, or none, elsewhere and while scalar decoding is asked for
// (Ovra::setScalarDecoding), so that an image made under that hook runs every plain version.
#pragma once

#include <cstdint>

namespace Ovra::detail {

enum class Sse2_Vectors : uint8_t { none, sse2 };

// Asked when a kernel set is made, never a pixel.
Sse2_Vectors widest_sse2_vectors();

}  // namespace Ovra::detail
