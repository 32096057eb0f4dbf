#include "device/band_row.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "device/page_image.h"

namespace {

using lindram::device::Band_Palette;
using lindram::device::Band_Row_Conversion;
using Vectors = Band_Row_Conversion::Vectors;

// The RGB page holds a pixel as one 32-bit word, red in the low byte; the band pixel is the same
// word with the fourth byte 0, black and white exchanged back. Word at a time, so that the loop
// stays free of byte shuffles: it runs over every pixel of the page.
static_assert(std::endian::native == std::endian::little, "the words hold red in the low byte");

// The page word's colour with black and white exchanged back, fourth byte 0.
uint32_t exchanged(uint32_t word) {
  word &= 0x00FFFFFFu;
  return word == 0 ? 0x00FFFFFFu : word == 0x00FFFFFFu ? 0 : word;
}

// (30 R + 59 G + 11 B) / 100 for sums up to 25,500 as a multiply and a shift, so that a vector
// of pixels takes it at once; the check below runs over every sum.
constexpr uint32_t grey_multiplier = 5243;
constexpr int grey_shift = 19;
constexpr bool grey_division_exact() {
  for (uint32_t sum = 0; sum <= 25500; ++sum) {
    if (((sum * grey_multiplier) >> grey_shift) != sum / 100) return false;
  }
  return true;
}
static_assert(grey_division_exact());

uint32_t grey_word(uint32_t word) {
  word = exchanged(word);
  const uint32_t r = word & 0xFF;
  const uint32_t g = (word >> 8) & 0xFF;
  const uint32_t b = word >> 16;
  if (r == g && g == b) return word;
  return (((30 * r + 59 * g + 11 * b) * grey_multiplier) >> grey_shift) * 0x010101u;
}

// The references: a pixel at a time.

// Each 4-byte source pixel through `transform`.
template <uint32_t (*transform)(uint32_t)>
void words_plain(const uint8_t* source, int32_t count, uint8_t* out) {
  for (int32_t i = 0; i < count; ++i) {
    uint32_t word;
    std::memcpy(&word, source + 4 * i, 4);
    word = transform(word);
    std::memcpy(out + 4 * i, &word, 4);
  }
}

void rgb_plain(const uint8_t* source, int32_t count, uint8_t* out) {
  words_plain<exchanged>(source, count, out);
}

void rgb_grey_plain(const uint8_t* source, int32_t count, uint8_t* out) {
  words_plain<grey_word>(source, count, out);
}

void bits_plain(const uint8_t* source, int32_t count, uint8_t* out) {
  for (int32_t i = 0; i < count; ++i) {
    const bool set = (source[i >> 3] >> (7 - (i & 7))) & 1;
    const uint32_t word = set ? 0 : 0x00FFFFFFu;
    std::memcpy(out + 4 * i, &word, 4);
  }
}

#if defined(__x86_64__)

// The vector loops, written once in the compiler's vectors and inlined into a function of each
// width, which the compiler builds for its instructions; the pixels past the last whole vector
// go one at a time.
#define LINDRAM_VECTOR_BODY [[gnu::always_inline]] inline

// Four pixels a vector.
using Words = uint32_t __attribute__((vector_size(16)));
constexpr Words colour_bits = {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};
// Eight pixels a vector for the loops over every pixel of an RGB page: one instruction each
// with 256-bit vectors, two of 128 bits with SSE2.
using Wide_Words = uint32_t __attribute__((vector_size(32)));
constexpr Wide_Words wide_colour_bits = {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu,
                                         0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};

// In place: a 256-bit vector passed by value would change the calling convention between the
// widths.
LINDRAM_VECTOR_BODY void exchange(Wide_Words& words) {
  constexpr Wide_Words zero = {};
  words &= wide_colour_bits;
  // Lanes of a comparison are all ones where it holds: white where black was, black where
  // white was, the colour elsewhere.
  const Wide_Words black = words == zero;
  const Wide_Words white = words == wide_colour_bits;
  words = (words & ~(black | white)) | (wide_colour_bits & black);
}

LINDRAM_VECTOR_BODY void rgb_vectors(const uint8_t* source, int32_t count, uint8_t* out) {
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    Wide_Words words;
    std::memcpy(&words, source + 4 * i, sizeof words);
    exchange(words);
    std::memcpy(out + 4 * i, &words, sizeof words);
  }
  for (; i < count; ++i) {
    uint32_t word;
    std::memcpy(&word, source + 4 * i, 4);
    word = exchanged(word);
    std::memcpy(out + 4 * i, &word, 4);
  }
}

LINDRAM_VECTOR_BODY void rgb_grey_vectors(const uint8_t* source, int32_t count, uint8_t* out) {
  constexpr Wide_Words byte = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    Wide_Words words;
    std::memcpy(&words, source + 4 * i, sizeof words);
    exchange(words);
    const Wide_Words r = words & byte;
    const Wide_Words g = (words >> 8) & byte;
    const Wide_Words b = words >> 16;
    const Wide_Words y = ((30 * r + 59 * g + 11 * b) * grey_multiplier) >> grey_shift;
    // Lanes of a comparison are all ones where it holds: a grey colour stays as it is.
    const Wide_Words grey = (r == g) & (g == b);
    words = (words & grey) | ((y * 0x010101u) & ~grey);
    std::memcpy(out + 4 * i, &words, sizeof words);
  }
  for (; i < count; ++i) {
    uint32_t word;
    std::memcpy(&word, source + 4 * i, 4);
    word = grey_word(word);
    std::memcpy(out + 4 * i, &word, 4);
  }
}

LINDRAM_VECTOR_BODY void bits_vectors(const uint8_t* source, int32_t count, uint8_t* out) {
  // Four pixels a vector: a lane is white where its bit is clear.
  const Words high = {0x80, 0x40, 0x20, 0x10};
  const Words low = {0x08, 0x04, 0x02, 0x01};
  const Words zero = {0, 0, 0, 0};
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const uint32_t bits = source[i >> 3];
    const Words all = {bits, bits, bits, bits};
    const Words first = ((all & high) == zero) & colour_bits;
    const Words second = ((all & low) == zero) & colour_bits;
    std::memcpy(out + 4 * i, &first, sizeof first);
    std::memcpy(out + 4 * i + 16, &second, sizeof second);
  }
  for (; i < count; ++i) {
    const bool set = (source[i >> 3] >> (7 - (i & 7))) & 1;
    const uint32_t word = set ? 0 : 0x00FFFFFFu;
    std::memcpy(out + 4 * i, &word, 4);
  }
}

#undef LINDRAM_VECTOR_BODY

void rgb_sse2(const uint8_t* source, int32_t count, uint8_t* out) {
  rgb_vectors(source, count, out);
}
void rgb_grey_sse2(const uint8_t* source, int32_t count, uint8_t* out) {
  rgb_grey_vectors(source, count, out);
}
void bits_sse2(const uint8_t* source, int32_t count, uint8_t* out) {
  bits_vectors(source, count, out);
}

#define LINDRAM_AVX2 __attribute__((target("avx2")))
LINDRAM_AVX2 void rgb_avx2(const uint8_t* source, int32_t count, uint8_t* out) {
  rgb_vectors(source, count, out);
}
LINDRAM_AVX2 void rgb_grey_avx2(const uint8_t* source, int32_t count, uint8_t* out) {
  rgb_grey_vectors(source, count, out);
}
LINDRAM_AVX2 void bits_avx2(const uint8_t* source, int32_t count, uint8_t* out) {
  bits_vectors(source, count, out);
}
#undef LINDRAM_AVX2

#endif

void convert_indexed(const uint8_t* source, int32_t count, const Band_Palette& palette,
                     uint8_t* out) {
  // The palette as band pixels, so that each pixel is one load and one store.
  std::array<uint32_t, 256> words;
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = palette[i][0] | static_cast<uint32_t>(palette[i][1]) << 8 |
               static_cast<uint32_t>(palette[i][2]) << 16;
  }
  for (int32_t i = 0; i < count; ++i, out += 4) std::memcpy(out, &words[source[i]], 4);
}

// The process's conversion, of the widest vectors.
const Band_Row_Conversion& widest_conversion() {
  static const Band_Row_Conversion conversion;
  return conversion;
}

}  // namespace

namespace lindram::device {

void normalize_black_white(uint8_t& red, uint8_t& green, uint8_t& blue) {
  if (red == 255 && green == 255 && blue == 255) {
    red = green = blue = 0;
  } else if (red == 0 && green == 0 && blue == 0) {
    red = green = blue = 255;
  }
}

Band_Row_Conversion::Band_Row_Conversion() : Band_Row_Conversion(widest_vectors()) {}

Band_Row_Conversion::Band_Row_Conversion(Vectors vectors)
    : m_vectors(std::min(vectors, widest_vectors())), m_kernels(&kernels_of(m_vectors)) {}

Band_Row_Conversion::Vectors Band_Row_Conversion::widest_vectors() {
#if defined(__x86_64__)
  // Every x86-64 processor has SSE2.
  return __builtin_cpu_supports("avx2") ? Vectors::avx2 : Vectors::sse2;
#else
  return Vectors::none;
#endif
}

const Band_Row_Conversion::Kernels& Band_Row_Conversion::kernels_of(Vectors vectors) {
  static constexpr Kernels plain{rgb_plain, rgb_grey_plain, bits_plain};
#if defined(__x86_64__)
  static constexpr Kernels sse2{rgb_sse2, rgb_grey_sse2, bits_sse2};
  static constexpr Kernels avx2{rgb_avx2, rgb_grey_avx2, bits_avx2};
  switch (vectors) {
    case Vectors::avx2: return avx2;
    case Vectors::sse2: return sse2;
    case Vectors::none: break;
  }
#else
  (void)vectors;
#endif
  return plain;
}

bool raster_get_band_row(Page_Rows& rows, int32_t depth, bool grey, int32_t row,
                         int32_t pixel_count, uint8_t* destination, const Band_Palette& palette) {
  return raster_get_band_row(rows, depth, grey, row, pixel_count, destination, palette,
                             widest_conversion());
}

bool raster_get_band_row(Page_Rows& rows, int32_t depth, bool grey, int32_t /*row*/,
                         int32_t pixel_count, uint8_t* destination, const Band_Palette& palette,
                         const Band_Row_Conversion& conversion) {
  if (rows.rows_left() < 1) return false;
  const uint8_t* source = rows.next();
  if (source == nullptr) return false;
  switch (depth) {
    case 8: convert_indexed(source, pixel_count, palette, destination); break;
    case 1: conversion.bits(source, pixel_count, destination); break;
    default:
      if (grey) {
        conversion.rgb_grey(source, pixel_count, destination);
      } else {
        conversion.rgb(source, pixel_count, destination);
      }
      break;
  }
  return true;
}

}  // namespace lindram::device
