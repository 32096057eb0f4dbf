// The loops of the image strips over every pixel of a row, written with the compiler's vector
// extensions: four pixels a step, in 128-bit vectors, which every target compiles (SSE2 on
// x86-64), so nothing is chosen at run time. Each has a plain loop beside it, the reference its
// test holds it to; the strips use the vector ones. Only the strip producer and its tests
// include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "host/host_image_source.h"
#include "host/png_image.h"

namespace lindram::host::strip_kernels {

inline bool opaque(uint32_t rgba) { return (rgba >> 24) >= opaque_alpha; }

// R, G, B from the lowest byte to the renderer's colour, blue in the low byte.
inline uint32_t renderer_colour(uint32_t rgba) {
  return (rgba & 0xFFu) << 16 | (rgba & 0xFF00u) | ((rgba >> 16) & 0xFFu);
}

// Opaque is the alpha's top bit, which a vector of pixels tests at once.
static_assert(opaque_alpha == 128);

using Lanes = uint32_t __attribute__((vector_size(16)));
inline constexpr size_t lane_count = sizeof(Lanes) / sizeof(uint32_t);

// Colours (red in the low byte) as the renderer's pixels: blue, green, red, then 255 for an
// opaque pixel, or, with `keep_alpha` unset, for every pixel; otherwise 0.
inline void to_renderer_pixels_plain(const uint32_t* colours, size_t count, bool keep_alpha,
                                     uint8_t* out) {
  const uint32_t alpha_of_all = keep_alpha ? 0u : 0xFF000000u;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = colours[i];
    const uint32_t value = (opaque(c) ? 0xFF000000u : 0u) | alpha_of_all | renderer_colour(c);
    std::memcpy(out + 4 * i, &value, 4);
  }
}

inline void to_renderer_pixels(const uint32_t* colours, size_t count, bool keep_alpha,
                               uint8_t* out) {
  const uint32_t alpha_of_all = keep_alpha ? 0u : 0xFF000000u;
  size_t i = 0;
  for (; i + lane_count <= count; i += lane_count) {
    Lanes c;
    std::memcpy(&c, colours + i, sizeof c);
    const Lanes alpha = static_cast<Lanes>(c >= 0x80000000u) << 24;
    const Lanes value =
        (alpha | alpha_of_all) | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    std::memcpy(out + 4 * i, &value, sizeof value);
  }
  to_renderer_pixels_plain(colours + i, count - i, keep_alpha, out + 4 * i);
}

// Whether every pixel is opaque.
inline bool all_opaque_plain(const uint32_t* colours, size_t count) {
  bool whole = true;
  for (size_t i = 0; i < count; ++i) whole = whole && opaque(colours[i]);
  return whole;
}

inline bool all_opaque(const uint32_t* colours, size_t count) {
  size_t i = 0;
  Lanes all = ~Lanes{};
  for (; i + lane_count <= count; i += lane_count) {
    Lanes c;
    std::memcpy(&c, colours + i, sizeof c);
    all &= c;
  }
  bool whole = true;
  for (size_t k = 0; k < lane_count; ++k) whole = whole && (all[k] >> 31) != 0;
  return whole && all_opaque_plain(colours + i, count - i);
}

// Each pixel value as many times over as its run says, from `out` on, `width` pixels in all
// (the runs' counts add up to it).
inline void expand_runs_plain(const uint32_t* values, std::span<const Row_Sampler::Run> runs,
                              uint8_t* out) {
  size_t at = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    for (int32_t k = 0; k < runs[r].count; ++k, ++at) std::memcpy(out + 4 * at, &values[r], 4);
  }
}

// Runs before the last are written in whole vectors past their end where the row goes on: the
// next run writes over what they left.
inline void expand_runs(const uint32_t* values, std::span<const Row_Sampler::Run> runs,
                        size_t width, uint8_t* out) {
  size_t at = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    const uint32_t value = values[r];
    const auto count = static_cast<size_t>(runs[r].count);
    const Lanes lanes = {value, value, value, value};
    size_t k = 0;
    if (at + count + lane_count <= width) {
      for (; k < count; k += lane_count) std::memcpy(out + 4 * (at + k), &lanes, sizeof lanes);
    } else {
      for (; k + lane_count <= count; k += lane_count) {
        std::memcpy(out + 4 * (at + k), &lanes, sizeof lanes);
      }
      for (; k < count; ++k) std::memcpy(out + 4 * (at + k), &value, 4);
    }
    at += count;
  }
}

}  // namespace lindram::host::strip_kernels
