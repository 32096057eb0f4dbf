#include "platform/engine/pwg_row_kernels.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define ENGINE_SSE2 1
#endif

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "a pixel word holds red in its low byte");

using Vectors = Pwg_Row_Kernels::Vectors;

constexpr std::uint32_t colour_bits = 0x00FFFFFFu;
// The stream's limits: a run of one pixel or a run of pixels as they are holds at most 128.
constexpr int longest_run = 128;

// Pixels of 4 bytes, R, G, B, x, of which the stream takes the first three. The searches look at
// a vector of pixels at a time with SSE2, and at the pixels left one at a time, as the plain
// reference looks at all of them.
template <Vectors Width>
struct Colour_Pixels {
  const std::uint8_t* bytes;

  std::uint32_t at(int i) const {
    std::uint32_t word;
    std::memcpy(&word, bytes + 4 * static_cast<std::size_t>(i), 4);
    return word & colour_bits;
  }
  const std::uint8_t* word_at(int i) const { return bytes + 4 * static_cast<std::size_t>(i); }

  // The first pixel in [from, to) that is not `value`, or `to`.
  int find_other(int from, int to, std::uint32_t value) const {
    int i = from;
#if ENGINE_SSE2
    if constexpr (Width == Vectors::sse2) {
      const __m128i mask = _mm_set1_epi32(static_cast<int>(colour_bits));
      const __m128i wanted = _mm_set1_epi32(static_cast<int>(value));
      const auto same_at = [&](int at) {
        const auto* p = reinterpret_cast<const __m128i*>(word_at(at));
        return _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(p), mask), wanted);
      };
      // Sixteen pixels a step while they all match, which is most of a long run; the step of
      // four below finds where the run ends.
      for (; i + 16 <= to; i += 16) {
        const __m128i all = _mm_and_si128(_mm_and_si128(same_at(i), same_at(i + 4)),
                                          _mm_and_si128(same_at(i + 8), same_at(i + 12)));
        if (_mm_movemask_epi8(all) != 0xFFFF) break;
      }
      for (; i + 4 <= to; i += 4) {
        const __m128i words =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(word_at(i))), mask);
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(words, wanted)));
        if (same != 0xF) return i + std::countr_one(static_cast<unsigned>(same));
      }
    }
#endif
    for (; i < to; ++i) {
      if (at(i) != value) return i;
    }
    return to;
  }

  // The first pixel k in [from, to) equal to pixel k + 1, or `to`; pixel `to` must exist.
  int find_pair(int from, int to) const {
    int k = from;
#if ENGINE_SSE2
    if constexpr (Width == Vectors::sse2) {
      const __m128i mask = _mm_set1_epi32(static_cast<int>(colour_bits));
      for (; k + 4 <= to; k += 4) {
        const __m128i here =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(word_at(k))), mask);
        const __m128i next =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(word_at(k + 1))), mask);
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(here, next)));
        if (same != 0) return k + std::countr_zero(static_cast<unsigned>(same));
      }
    }
#endif
    for (; k < to; ++k) {
      if (at(k) == at(k + 1)) return k;
    }
    return to;
  }

  // Each store writes a fourth byte that the next overwrites: the line keeps a byte of room.
  static std::uint8_t* put(std::uint8_t* out, std::uint32_t value) {
    std::memcpy(out, &value, 4);
    return out + 3;
  }
  std::uint8_t* put_many(std::uint8_t* out, int from, int count) const {
    const std::uint8_t* in = word_at(from);
    for (int i = 0; i < count; ++i, in += 4, out += 3) std::memcpy(out, in, 4);
    return out;
  }
};

// Pixels of one byte: the grey page.
template <Vectors Width>
struct Grey_Pixels {
  const std::uint8_t* bytes;

  std::uint8_t at(int i) const { return bytes[i]; }

  int find_other(int from, int to, std::uint8_t value) const {
    int i = from;
#if ENGINE_SSE2
    if constexpr (Width == Vectors::sse2) {
      const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
      for (; i + 16 <= to; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(here, wanted));
        if (same != 0xFFFF) return i + std::countr_one(static_cast<unsigned>(same));
      }
    }
#endif
    for (; i < to; ++i) {
      if (bytes[i] != value) return i;
    }
    return to;
  }

  int find_pair(int from, int to) const {
    int k = from;
#if ENGINE_SSE2
    if constexpr (Width == Vectors::sse2) {
      for (; k + 16 <= to; k += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k + 1));
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(here, next));
        if (same != 0) return k + std::countr_zero(static_cast<unsigned>(same));
      }
    }
#endif
    for (; k < to; ++k) {
      if (bytes[k] == bytes[k + 1]) return k;
    }
    return to;
  }

  static std::uint8_t* put(std::uint8_t* out, std::uint8_t value) {
    *out = value;
    return out + 1;
  }
  std::uint8_t* put_many(std::uint8_t* out, int from, int count) const {
    std::memcpy(out, bytes + from, static_cast<std::size_t>(count));
    return out + count;
  }
};

template <class Pixels>
std::size_t encode_runs(const Pixels& pixels, int width, std::uint8_t* out) {
  std::uint8_t* o = out;
  int i = 0;
  while (i < width) {
    if (i == width - 1) {
      *o++ = 0;
      o = Pixels::put(o, pixels.at(i));
      break;
    }
    const auto value = pixels.at(i);
    if (value == pixels.at(i + 1)) {
      const int end = pixels.find_other(i + 2, std::min(width, i + longest_run), value);
      *o++ = static_cast<std::uint8_t>(end - i - 1);
      o = Pixels::put(o, value);
      i = end;
    } else {
      int end = pixels.find_pair(i + 1, std::min(width - 1, i + longest_run));
      if (end == width - 1 && end - i < longest_run) end = width;
      // 257 less the count: a single pixel comes out as 0, which reads the same.
      *o++ = static_cast<std::uint8_t>(257 - (end - i));
      o = pixels.put_many(o, i, end - i);
      i = end;
    }
  }
  return static_cast<std::size_t>(o - out);
}

template <Vectors Width>
std::size_t colour_runs(const std::uint8_t* pixels, int width, std::uint8_t* out) {
  return encode_runs(Colour_Pixels<Width>{pixels}, width, out);
}

template <Vectors Width>
std::size_t grey_runs(const std::uint8_t* pixels, int width, std::uint8_t* out) {
  return encode_runs(Grey_Pixels<Width>{pixels}, width, out);
}

template <Vectors Width>
bool same_colour(const std::uint8_t* a, const std::uint8_t* b, int width) {
  int x = 0;
#if ENGINE_SSE2
  if constexpr (Width == Vectors::sse2) {
    // Sixteen pixels a step, so that a difference ends the comparison early without a test per
    // vector.
    const __m128i mask = _mm_set1_epi32(static_cast<int>(colour_bits));
    const auto differ = [&](int at) {
      const auto* p = reinterpret_cast<const __m128i*>(a + 4 * static_cast<std::size_t>(at));
      const auto* q = reinterpret_cast<const __m128i*>(b + 4 * static_cast<std::size_t>(at));
      return _mm_xor_si128(_mm_loadu_si128(p), _mm_loadu_si128(q));
    };
    for (; x + 16 <= width; x += 16) {
      const __m128i any = _mm_or_si128(_mm_or_si128(differ(x), differ(x + 4)),
                                       _mm_or_si128(differ(x + 8), differ(x + 12)));
      const __m128i zero = _mm_setzero_si128();
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, mask), zero)) != 0xFFFF) {
        return false;
      }
    }
  }
#endif
  for (; x < width; ++x) {
    std::uint32_t p;
    std::uint32_t q;
    std::memcpy(&p, a + 4 * static_cast<std::size_t>(x), 4);
    std::memcpy(&q, b + 4 * static_cast<std::size_t>(x), 4);
    if (((p ^ q) & colour_bits) != 0) return false;
  }
  return true;
}

template <Vectors Width>
bool colour_encodes_to(const std::uint8_t* pixels, int width, const std::uint8_t* line,
                       std::size_t size) {
  const Colour_Pixels<Width> row{pixels};
  const std::uint8_t* p = line;
  const std::uint8_t* const end = p + size;
  const auto colour_at = [](const std::uint8_t* bytes) {
    return bytes[0] | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16;
  };
  int i = 0;
  while (p < end) {
    const int count_byte = *p++;
    if (count_byte < 128) {
      const int count = count_byte + 1;
      if (count > width - i || end - p < 3) return false;
      if (row.find_other(i, i + count, colour_at(p)) != i + count) return false;
      p += 3;
      i += count;
    } else {
      const int count = 257 - count_byte;
      if (count > width - i || end - p < 3 * static_cast<std::ptrdiff_t>(count)) return false;
      for (const int last = i + count; i < last; ++i, p += 3) {
        if (row.at(i) != colour_at(p)) return false;
      }
    }
  }
  return i == width;
}

// (30 R + 59 G + 11 B) / 100 for every sum up to 25,500 as a multiply and a shift, so that
// vectors take it; the check runs over every sum.
constexpr std::uint32_t grey_multiplier = 5243;
constexpr int grey_shift = 19;
constexpr bool grey_division_exact() {
  for (std::uint32_t sum = 0; sum <= 25500; ++sum) {
    if (((sum * grey_multiplier) >> grey_shift) != sum / 100) return false;
  }
  return true;
}
static_assert(grey_division_exact());

template <Vectors Width>
void grey_row(const std::uint8_t* pixels, int width, std::uint8_t* out) {
  int x = 0;
#if ENGINE_SSE2
  if constexpr (Width == Vectors::sse2) {
    // Sixteen pixels a step: four vectors of 32-bit sums, packed into one of bytes.
    using Words = std::uint32_t __attribute__((vector_size(16)));
    const Words byte = {0xFF, 0xFF, 0xFF, 0xFF};
    const auto grey_of = [&](int at) {
      Words words;
      std::memcpy(&words, pixels + 4 * static_cast<std::size_t>(at), sizeof words);
      const Words sum =
          30 * (words & byte) + 59 * ((words >> 8) & byte) + 11 * ((words >> 16) & byte);
      const Words grey = (sum * grey_multiplier) >> grey_shift;
      __m128i lanes;
      std::memcpy(&lanes, &grey, sizeof lanes);
      return lanes;
    };
    for (; x + 16 <= width; x += 16) {
      const __m128i low = _mm_packs_epi32(grey_of(x), grey_of(x + 4));
      const __m128i high = _mm_packs_epi32(grey_of(x + 8), grey_of(x + 12));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
  }
#endif
  for (; x < width; ++x) {
    const std::uint8_t* p = pixels + 4 * static_cast<std::size_t>(x);
    out[x] = static_cast<std::uint8_t>((30 * p[0] + 59 * p[1] + 11 * p[2]) / 100);
  }
}

}  // namespace

Pwg_Row_Kernels::Pwg_Row_Kernels() : Pwg_Row_Kernels(widest_vectors()) {}

Pwg_Row_Kernels::Pwg_Row_Kernels(Vectors vectors)
    : m_vectors(std::min(vectors, widest_vectors())), m_kernels(&kernels_of(m_vectors)) {}

Pwg_Row_Kernels::Vectors Pwg_Row_Kernels::widest_vectors() {
#if ENGINE_SSE2
  return Vectors::sse2;
#else
  return Vectors::none;
#endif
}

const Pwg_Row_Kernels::Kernels& Pwg_Row_Kernels::kernels_of(Vectors vectors) {
  static constexpr Kernels plain{colour_runs<Vectors::none>, grey_runs<Vectors::none>,
                                 same_colour<Vectors::none>, colour_encodes_to<Vectors::none>,
                                 grey_row<Vectors::none>};
#if ENGINE_SSE2
  static constexpr Kernels sse2{colour_runs<Vectors::sse2>, grey_runs<Vectors::sse2>,
                                same_colour<Vectors::sse2>, colour_encodes_to<Vectors::sse2>,
                                grey_row<Vectors::sse2>};
  if (vectors == Vectors::sse2) return sse2;
#endif
  (void)vectors;
  return plain;
}

}  // namespace engine
