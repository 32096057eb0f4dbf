#include "platform/ovra/detail/tile_kernels.h"

#include "platform/ovra/decoding.h"

namespace Ovra::detail {

Tile_Kernels::Vectors Tile_Kernels::widest_vectors() {
#if defined(__x86_64__)
  // Every x86-64 processor has SSE2: only the test hook turns the vectors off.
  if (!scalarDecoding()) {
    return Vectors::sse2;
  }
#endif
  return Vectors::none;
}

}  // namespace Ovra::detail
