#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/detail/sse2_width.h"
#include "platform/ovra/detail/tile_coding.h"

namespace Ovra::detail {

// The vector kernels of tile writing, each beside its plain reference, which says what the
// kernel computes and is what runs without vectors. A Tile_Kernels object picks the width once,
// as the row decoder does: the widest the processor has, none while scalar decoding is asked for
// (Ovra::setScalarDecoding), so that an image made under that hook runs every plain version, and
// a test can compare each width the processor has with the reference.
//
// The widest version is 128 bits (SSE2, which every x86-64 processor has): each kernel looks at
// 32 or 64 bytes inside a write into a tile, inline; a 256-bit version would be built for a
// processor the rest of the code does not assume, could not be inlined there, and would cost a
// call more than it saves.

// Index of value among the 16 colours at `colours` (16-byte aligned): the lowest index that
// holds it, 16 when none does.
inline uint32_t find_colour_scalar(const uint32_t* colours, uint32_t value) {
  return static_cast<uint32_t>(std::find(colours, colours + palette_most, value) - colours);
}

// The tile rows whose row map entry names `slot` (below 32), shared or not, as a mask of bits
// 0 to 31. The shared mark set on every entry leaves background rows (all bits set) apart from
// every slot.
inline uint32_t rows_on_slot_scalar(const uint8_t* rows, uint32_t slot) {
  uint32_t on_slot = 0;
  for (uint32_t k = 0; k < uint32_t{tile_edge}; ++k) {
    if ((rows[k] | shared_row) == (slot | shared_row)) {
      on_slot |= 1u << k;
    }
  }
  return on_slot;
}

// Sets n words from `to` on to `value`; copies n words from `from` to `to`. The vector versions
// store past the cache, for tile rows that are not read again soon: `to` is then 16-byte aligned
// and n a multiple of 4.
inline void fill_words_scalar(uint32_t* to, uint32_t n, uint32_t value) {
  std::fill_n(to, n, value);
}
inline void copy_words_scalar(uint32_t* to, const uint32_t* from, uint32_t n) {
  std::memcpy(to, from, size_t{n} * 4);
}

// True when all n 32-bit words from `data` on (not necessarily aligned) equal v; when all n bytes
// from p on equal v. A write context asks this of every run it is given, to tell runs of one
// colour (spans of lines and fills, mostly a few dozen pixels) from the rest.
inline bool all_words_equal_scalar(const void* data, size_t n, uint32_t v) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint32_t differ = 0;
  for (size_t k = 0; k < n; ++k) {
    uint32_t w = 0;
    std::memcpy(&w, p + k * 4, 4);
    differ |= w ^ v;
  }
  return differ == 0;
}
inline bool all_bytes_equal_scalar(const uint8_t* p, size_t n, uint8_t v) {
  uint32_t differ = 0;
  for (size_t k = 0; k < n; ++k) {
    differ |= uint32_t{p[k]} ^ v;
  }
  return differ == 0;
}

#if defined(__x86_64__)
inline uint32_t find_colour_sse2(const uint32_t* colours, uint32_t value) {
  const __m128i v = _mm_set1_epi32(static_cast<int>(value));
  const auto* c = reinterpret_cast<const __m128i*>(colours);
  const __m128i low = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(c), v),
                                      _mm_cmpeq_epi32(_mm_load_si128(c + 1), v));
  const __m128i high = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(c + 2), v),
                                       _mm_cmpeq_epi32(_mm_load_si128(c + 3), v));
  const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
  return static_cast<uint32_t>(std::countr_zero(mask | 0x10000u));
}

inline uint32_t rows_on_slot_sse2(const uint8_t* rows, uint32_t slot) {
  const __m128i mark = _mm_set1_epi8(static_cast<char>(shared_row));
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(slot | shared_row));
  const auto* map = reinterpret_cast<const __m128i*>(rows);
  const auto low = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(_mm_loadu_si128(map), mark), wanted)));
  const auto high = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(_mm_loadu_si128(map + 1), mark), wanted)));
  return low | high << 16;
}

inline void fill_words_sse2(uint32_t* to, uint32_t n, uint32_t value) {
  const __m128i four = _mm_set1_epi32(static_cast<int>(value));
  for (uint32_t k = 0; k < n; k += 4) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + k), four);
  }
}

inline void copy_words_sse2(uint32_t* to, const uint32_t* from, uint32_t n) {
  for (uint32_t k = 0; k < n; k += 4) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + k),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
  }
}

// Sixteen words a test, so that a row of many colours stops at its first pixels, then four
// words a step; the last words, fewer than four, by the reference.
inline bool all_words_equal_sse2(const void* data, size_t n, uint32_t v) {
  const auto* p = static_cast<const uint8_t*>(data);
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(v));
  const auto differs = [&](size_t at) {
    return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at * 4)), wanted);
  };
  size_t k = 0;
  for (; k + 16 <= n; k += 16) {
    const __m128i differ = _mm_or_si128(_mm_or_si128(differs(k), differs(k + 4)),
                                        _mm_or_si128(differs(k + 8), differs(k + 12)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) != 0xFFFF) {
      return false;
    }
  }
  __m128i differ = _mm_setzero_si128();
  for (; k + 4 <= n; k += 4) {
    differ = _mm_or_si128(differ, differs(k));
  }
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) != 0xFFFF) {
    return false;
  }
  return all_words_equal_scalar(p + k * 4, n - k, v);
}

// Sixteen bytes a step; the last bytes, fewer than sixteen, by the reference.
inline bool all_bytes_equal_sse2(const uint8_t* p, size_t n, uint8_t v) {
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(v));
  size_t k = 0;
  for (; k + 16 <= n; k += 16) {
    const __m128i same =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)), wanted);
    if (_mm_movemask_epi8(same) != 0xFFFF) {
      return false;
    }
  }
  return all_bytes_equal_scalar(p + k, n - k, v);
}
#endif

// find_colour for the writer's inner loops, which look up nearly every pixel of a photograph's
// rows: a choice of width made per call there costs more than the lookup (some 8 % more
// instructions for a page written in rows), so they use the widest version that every processor
// the build runs on has. Tile_Kernels::find_colour holds each width to the reference in tests.
inline uint32_t find_colour(const uint32_t* colours, uint32_t value) {
#if defined(__x86_64__)
  return find_colour_sse2(colours, value);
#else
  return find_colour_scalar(colours, value);
#endif
}

// rows_on_slot for a caller that holds no choice of width (a write context): the widest version
// that every processor the build runs on has.
inline uint32_t rows_on_slot(const uint8_t* rows, uint32_t slot) {
#if defined(__x86_64__)
  return rows_on_slot_sse2(rows, slot);
#else
  return rows_on_slot_scalar(rows, slot);
#endif
}

class Tile_Kernels {
 public:
  using Vectors = Sse2_Vectors;

  Tile_Kernels() : Tile_Kernels(widest_vectors()) {}
  // At most the given vectors, so that tests can compare every width on one processor.
  explicit Tile_Kernels(Vectors vectors) : m_vectors(std::min(vectors, widest_vectors())) {}

  [[nodiscard]] Vectors vectors() const { return m_vectors; }
  [[nodiscard]] static Vectors widest_vectors() { return widest_sse2_vectors(); }

  [[nodiscard]] uint32_t find_colour(const uint32_t* colours, uint32_t value) const {
#if defined(__x86_64__)
    if (m_vectors == Vectors::sse2) {
      return find_colour_sse2(colours, value);
    }
#endif
    return find_colour_scalar(colours, value);
  }

  [[nodiscard]] uint32_t rows_on_slot(const uint8_t* rows, uint32_t slot) const {
#if defined(__x86_64__)
    if (m_vectors == Vectors::sse2) {
      return rows_on_slot_sse2(rows, slot);
    }
#endif
    return rows_on_slot_scalar(rows, slot);
  }

  void fill_words(uint32_t* to, uint32_t n, uint32_t value) const {
#if defined(__x86_64__)
    if (m_vectors == Vectors::sse2) {
      fill_words_sse2(to, n, value);
      return;
    }
#endif
    fill_words_scalar(to, n, value);
  }

  void copy_words(uint32_t* to, const uint32_t* from, uint32_t n) const {
#if defined(__x86_64__)
    if (m_vectors == Vectors::sse2) {
      copy_words_sse2(to, from, n);
      return;
    }
#endif
    copy_words_scalar(to, from, n);
  }

  [[nodiscard]] bool all_words_equal(const void* data, size_t n, uint32_t v) const {
#if defined(__x86_64__)
    if (m_vectors == Vectors::sse2) {
      return all_words_equal_sse2(data, n, v);
    }
#endif
    return all_words_equal_scalar(data, n, v);
  }

  [[nodiscard]] bool all_bytes_equal(const uint8_t* p, size_t n, uint8_t v) const {
#if defined(__x86_64__)
    if (m_vectors == Vectors::sse2) {
      return all_bytes_equal_sse2(p, n, v);
    }
#endif
    return all_bytes_equal_scalar(p, n, v);
  }

 private:
  Vectors m_vectors;
};

}  // namespace Ovra::detail
