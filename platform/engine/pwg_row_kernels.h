// The loops of PWG Raster encoding that run over every pixel of a page: a row's runs as the
// stream holds them, whether two rows print alike, whether a row encodes to a given line, and a
// colour row's grey. Each comes in a plain form, the reference, and one that searches and converts
// a vector of pixels at a time where the processor has the vectors; the width is chosen once for
// an encoder, and a row costs one call through it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Pwg_Row_Kernels {
 public:
  // The widest vectors the processor has.
  enum class Vectors : std::uint8_t { none, sse2 };

  Pwg_Row_Kernels();
  // At most the given vectors, so that tests can compare every width on one processor.
  explicit Pwg_Row_Kernels(Vectors vectors);

  [[nodiscard]] Vectors vectors() const { return m_vectors; }
  [[nodiscard]] static Vectors widest_vectors();

  // A row's runs: two neighbours alike start a run of one pixel repeated, as long as the pixel
  // lasts (at most 128); otherwise the pixels go as they are until two neighbours are alike (at
  // most 128), and the last pixel of the row joins them when it is the only one left. A colour
  // row is of R, G, B, x pixels, of which the stream takes 3 bytes; a grey row of one byte a
  // pixel. Answers the bytes written to `out`, which must hold (bytes the stream takes a pixel +
  // 1) x width + 1 bytes: a colour pixel is stored 4 bytes at a time, the next store overwriting
  // the fourth.
  std::size_t encode_colour(const std::uint8_t* pixels, int width, std::uint8_t* out) const {
    return m_kernels->encode_colour(pixels, width, out);
  }
  std::size_t encode_grey(const std::uint8_t* pixels, int width, std::uint8_t* out) const {
    return m_kernels->encode_grey(pixels, width, out);
  }
  // Whether two rows of R, G, B, x pixels print the same in colour (the fourth byte aside).
  bool same_colour_row(const std::uint8_t* a, const std::uint8_t* b, int width) const {
    return m_kernels->same_colour_row(a, b, width);
  }
  // Whether a row of R, G, B, x pixels encodes to the `size` bytes of `line`, a colour line of
  // `width` pixels. A line that breaks the stream's rules encodes no row.
  bool colour_row_encodes_to(const std::uint8_t* pixels, int width, const std::uint8_t* line,
                             std::size_t size) const {
    return m_kernels->colour_row_encodes_to(pixels, width, line, size);
  }
  // The grey of each R, G, B, x pixel: (30 R + 59 G + 11 B) / 100.
  void to_grey(const std::uint8_t* pixels, int width, std::uint8_t* out) const {
    m_kernels->to_grey(pixels, width, out);
  }

 private:
  // One width's loops.
  struct Kernels {
    std::size_t (*encode_colour)(const std::uint8_t*, int, std::uint8_t*);
    std::size_t (*encode_grey)(const std::uint8_t*, int, std::uint8_t*);
    bool (*same_colour_row)(const std::uint8_t*, const std::uint8_t*, int);
    bool (*colour_row_encodes_to)(const std::uint8_t*, int, const std::uint8_t*, std::size_t);
    void (*to_grey)(const std::uint8_t*, int, std::uint8_t*);
  };
  static const Kernels& kernels_of(Vectors vectors);

  Vectors m_vectors;
  const Kernels* m_kernels;
};

}  // namespace engine
