// The loops of the RGB rows action over every pixel of a row, written with the compiler's vector
// extensions: four pixels a step, in 128-bit vectors, which every target compiles (SSE2 on
// x86-64), so nothing is chosen at run time. Each has a plain loop beside it, the reference its
// test holds it to; the action uses the vector ones. Only the image callbacks and their tests
// include this.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "device/row_buffer.h"

namespace lindram::device::draw {

// The substitution of the RGB rows, set up once a call: on a page value (red in the low byte)
// after the black and white exchange. The fourth byte never changes.
class Rgb_Substitution {
 public:
  // A colour to replace, as the page stores it, and the colour printed in its place.
  struct Row {
    std::uint32_t compare;
    std::uint32_t print;
  };
  static constexpr std::size_t most_rows = 3;

  // `draw_to_black`: every colour becomes the page's black (stored white). Otherwise the first
  // of the rows (at most most_rows) whose colour a value has.
  Rgb_Substitution(bool draw_to_black, std::span<const Row> rows)
      : m_draw_to_black(draw_to_black), m_count(std::min(rows.size(), most_rows)) {
    for (std::size_t k = 0; k < m_count; ++k) m_rows[k] = rows[k];
  }

  // What the substitution does to a row, as a row converted under it remembers it; `on` says
  // whether it is applied at all.
  Converted_Row::Substitution_Key key(bool on) const {
    Converted_Row::Substitution_Key key{};
    if (!on) return key;
    key[0] = 1U | (m_draw_to_black ? 2U : 0U) | static_cast<std::uint32_t>(m_count << 2);
    for (std::size_t k = 0; k < m_count; ++k) {
      key[1 + 2 * k] = m_rows[k].compare;
      key[2 + 2 * k] = m_rows[k].print;
    }
    return key;
  }

  std::uint32_t operator()(std::uint32_t value) const {
    const std::uint32_t fourth = value & 0xFF000000U;
    if (m_draw_to_black) return fourth | 0x00FFFFFFU;
    for (std::size_t k = 0; k < m_count; ++k) {
      if (m_rows[k].compare == (value & 0x00FFFFFFU)) return fourth | m_rows[k].print;
    }
    return value;
  }

  // The same on a row of page values, a pixel at a time.
  void apply_plain(std::uint32_t* values, std::int32_t count) const {
    for (std::int32_t c = 0; c < count; ++c) values[c] = (*this)(values[c]);
  }

  // The same, a vector of pixels at a time.
  void apply(std::uint32_t* values, std::int32_t count) const {
    std::int32_t c = 0;
    using Lanes = std::uint32_t __attribute__((vector_size(16)));
    constexpr std::int32_t lanes = sizeof(Lanes) / sizeof(std::uint32_t);
    for (; c + lanes <= count; c += lanes) {
      Lanes value;
      std::memcpy(&value, values + c, sizeof value);
      if (m_draw_to_black) {
        value |= 0x00FFFFFFU;
      } else {
        const Lanes colour = value & 0x00FFFFFFU;
        Lanes done{};
        for (std::size_t k = 0; k < m_count; ++k) {
          // A comparison gives all ones in the lanes where it holds; the first row that holds
          // wins.
          const Lanes hit = static_cast<Lanes>(colour == m_rows[k].compare) & ~done;
          value = (value & ~hit) | (hit & ((value & 0xFF000000U) | m_rows[k].print));
          done |= hit;
        }
      }
      std::memcpy(values + c, &value, sizeof value);
    }
    apply_plain(values + c, count - c);
  }

 private:
  bool m_draw_to_black;
  std::array<Row, most_rows> m_rows{};
  std::size_t m_count;
};

inline std::uint32_t page_value_of(const std::uint8_t* pixel) {
  // blue, green, red, fourth byte in, red, green, blue, fourth byte out
  const std::uint32_t value = std::uint32_t{pixel[2]} | (std::uint32_t{pixel[1]} << 8) |
                              (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[3]} << 24);
  // The exchange of black and white without a branch, so that a row converts in vector steps.
  const std::uint32_t colour = value & 0x00FFFFFFU;
  const std::uint32_t flip = (colour == 0 || colour == 0x00FFFFFFU) ? 0x00FFFFFFU : 0U;
  return value ^ flip;
}

// A row of renderer pixels to page values, as page_value_of converts each: a pixel at a time.
inline void convert_row_plain(const std::uint8_t* row, std::int32_t count, std::uint32_t* out) {
  for (std::int32_t c = 0; c < count; ++c) out[c] = page_value_of(row + 4 * c);
}

// The same, a vector of pixels at a time: the row action's work when nothing is substituted, on
// rows as wide as the page.
inline void convert_row(const std::uint8_t* row, std::int32_t count, std::uint32_t* out) {
  std::int32_t c = 0;
  if constexpr (std::endian::native == std::endian::little) {
    using Lanes = std::uint32_t __attribute__((vector_size(16)));
    constexpr std::int32_t lanes = sizeof(Lanes) / sizeof(std::uint32_t);
    for (; c + lanes <= count; c += lanes) {
      Lanes value;
      std::memcpy(&value, row + 4 * c, sizeof value);
      value = (value & 0xFF00FF00U) | ((value >> 16) & 0xFFU) | ((value & 0xFFU) << 16);
      const Lanes colour = value & 0x00FFFFFFU;
      // A comparison gives all ones in the lanes where it holds.
      const Lanes exchanged = (colour == 0U) | (colour == 0x00FFFFFFU);
      value ^= exchanged & 0x00FFFFFFU;
      std::memcpy(out + c, &value, sizeof value);
    }
  }
  convert_row_plain(row + 4 * c, count - c, out + c);
}

}  // namespace lindram::device::draw
