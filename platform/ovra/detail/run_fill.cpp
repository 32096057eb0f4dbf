#include "platform/ovra/detail/run_fill.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#define OVRA_VECTOR_FILL 1
#endif

namespace Ovra::detail {
namespace {

// The reference: a pixel at a time.
template <typename Pixel>
void apply_scalar(const Value_Run* runs, size_t count, uint32_t from, Pixel* row) {
  for (const Value_Run* run = runs; run != runs + count; ++run) {
    Pixel* out = row + (run->x0 - from);
    const uint32_t n = run->x1 - run->x0;
    for (uint32_t k = 0; k < n; ++k) {
      out[k] = static_cast<Pixel>(run->value);
    }
  }
}

#if OVRA_VECTOR_FILL

// Vector stores, two a step, then one, then a last one that ends at the run's end and overlaps
// the one before: cheaper than a library call or a store a pixel. Runs shorter than a vector go
// a pixel at a time.
template <typename Pixel>
void apply_sse2(const Value_Run* runs, size_t count, uint32_t from, Pixel* row) {
  constexpr uint32_t per_vector = 16 / sizeof(Pixel);
  for (const Value_Run* run = runs; run != runs + count; ++run) {
    Pixel* out = row + (run->x0 - from);
    const uint32_t n = run->x1 - run->x0;
    if (n < per_vector) {
      for (uint32_t k = 0; k < n; ++k) {
        out[k] = static_cast<Pixel>(run->value);
      }
      continue;
    }
    const __m128i v = sizeof(Pixel) == 4 ? _mm_set1_epi32(static_cast<int>(run->value))
                                         : _mm_set1_epi8(static_cast<char>(run->value));
    uint32_t k = 0;
    for (; k + 2 * per_vector <= n; k += 2 * per_vector) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), v);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + per_vector), v);
    }
    if (k + per_vector <= n) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), v);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - per_vector), v);
  }
}

#endif

}  // namespace

Run_Fill::Run_Fill() : Run_Fill(widest_vectors()) {}

Run_Fill::Run_Fill(Vectors vectors)
    : m_vectors(std::min(vectors, widest_vectors())),
      m_words(apply_scalar<uint32_t>),
      m_bytes(apply_scalar<uint8_t>) {
#if OVRA_VECTOR_FILL
  if (m_vectors == Vectors::sse2) {
    m_words = apply_sse2<uint32_t>;
    m_bytes = apply_sse2<uint8_t>;
  }
#endif
}

}  // namespace Ovra::detail
