/*
 * Decides the width from the build's target and, on x86-64, the scalar-decoding setting read at
 * each call.
 */
#include "platform/ovra/detail/sse2_width.h"

#include "platform/ovra/decoding.h"

namespace Ovra::detail {

Sse2_Vectors widest_sse2_vectors() {
#if defined(__x86_64__)
  if (!scalarDecoding()) {
    return Sse2_Vectors::sse2;
  }
#endif
  return Sse2_Vectors::none;
}

}  // namespace Ovra::detail
