// Conversion of page rows into the print engine's band pixels: 4 bytes each, R, G, B, then 0.
#pragma once

#include <array>
#include <cstdint>

namespace lindram::device {

class Page_Rows;

// The conversions of page rows that run over every pixel of a page, each in a plain form, the
// reference, and in vectors of eight pixels, which the compiler makes of two 128-bit vectors
// (SSE2) or of one 256-bit vector (AVX2); the width is chosen once, and a row costs one call
// through it.
class Band_Row_Conversion {
 public:
  // The widest vectors the processor has.
  enum class Vectors : uint8_t { none, sse2, avx2 };

  Band_Row_Conversion();
  // At most the given vectors, so that tests can compare every width on one processor.
  explicit Band_Row_Conversion(Vectors vectors);

  [[nodiscard]] Vectors vectors() const { return m_vectors; }
  [[nodiscard]] static Vectors widest_vectors();

  // `count` pixels of an RGB page's row, 4 bytes each (R, G, B, x), as band pixels: black and
  // white exchanged back, the fourth byte 0.
  void rgb(const uint8_t* source, int32_t count, uint8_t* out) const {
    m_kernels->rgb(source, count, out);
  }
  // The same for a grey page: a colour that is not grey turns into (30 R + 59 G + 11 B) / 100.
  void rgb_grey(const uint8_t* source, int32_t count, uint8_t* out) const {
    m_kernels->rgb_grey(source, count, out);
  }
  // `count` pixels of a bitonal page's row, the first in bit 7 of the first byte: black where
  // a bit is set, white elsewhere.
  void bits(const uint8_t* source, int32_t count, uint8_t* out) const {
    m_kernels->bits(source, count, out);
  }

 private:
  // One width's conversions.
  struct Kernels {
    void (*rgb)(const uint8_t*, int32_t, uint8_t*);
    void (*rgb_grey)(const uint8_t*, int32_t, uint8_t*);
    void (*bits)(const uint8_t*, int32_t, uint8_t*);
  };
  static const Kernels& kernels_of(Vectors vectors);

  Vectors m_vectors;
  const Kernels* m_kernels;
};

// Red, green and blue of each palette index of an indexed page.
using Band_Palette = std::array<std::array<uint8_t, 3>, 256>;

// The RGB page raster holds pure black and pure white exchanged; this swaps them back.
void normalize_black_white(uint8_t& red, uint8_t& green, uint8_t& blue);

// Reads the next row of the page and writes `pixel_count` band pixels to
// `destination`. Depth 24: 4-byte R, G, B, x source pixels (grey turns every non-grey colour
// into (30 R + 59 G + 11 B) / 100); depth 8: palette indexes; depth 1: bits, the first pixel in
// bit 7. `row` is not used: rows come in order, top row first. False when no row is left.
// pixel_count is at most the row's pixels. The conversion is of the widest vectors the processor
// has, unless one is given.
bool raster_get_band_row(Page_Rows& rows, int32_t depth, bool grey, int32_t row,
                         int32_t pixel_count, uint8_t* destination, const Band_Palette& palette);
bool raster_get_band_row(Page_Rows& rows, int32_t depth, bool grey, int32_t row,
                         int32_t pixel_count, uint8_t* destination, const Band_Palette& palette,
                         const Band_Row_Conversion& conversion);

}  // namespace lindram::device
