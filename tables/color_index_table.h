// The 256 colours the colour picker offers, indexed by its colour index, and the eight named
// colours of the colour substitution lists. Colour values hold red in bits 0 to 7, green in 8
// to 15 and blue in 16 to 23.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lindram::tables {

inline constexpr std::size_t color_index_count = 256;

// Entry 0 white, 1 to 6 the named hues, 7 black, 8 and 9 near-whites, 10 to 249 twenty-four
// hue groups of ten, 250 to 255 greys.
std::span<const std::uint32_t, color_index_count> color_index_table();

// A named colour: its entry in every colour list, its text (string table entry 3 + index), the
// value it stands for (stored in the custom item) and the colour of its swatch. White and black
// are stored with their values exchanged with respect to their swatches.
struct Named_Color {
  std::uint32_t value;
  std::uint32_t swatch;
};
inline constexpr std::size_t named_color_count = 8;
inline constexpr std::array<Named_Color, named_color_count> named_colors{{
    {0x000000, 0xFFFFFF},  // White
    {0x0000FF, 0x0000FF},  // Red
    {0x00FFFF, 0x00FFFF},  // Yellow
    {0x00FF00, 0x00FF00},  // Green
    {0xFFFF00, 0xFFFF00},  // Cyan
    {0xFF0000, 0xFF0000},  // Blue
    {0xFF00FF, 0xFF00FF},  // Magenta
    {0xFFFFFF, 0x000000},  // Black
}};
// String table entries of the named colours' texts and of "Other Colors".
inline constexpr unsigned first_named_color_string = 3;
inline constexpr unsigned other_colors_string = 11;

// The entry of a named value, or -1.
constexpr int named_color_index(std::uint32_t value) {
  for (std::size_t i = 0; i < named_colors.size(); ++i) {
    if (named_colors[i].value == value) return static_cast<int>(i);
  }
  return -1;
}

// The first index from 1 to 255 whose entry equals the value, or -1 (entry 0 is not searched).
int color_table_index(std::uint32_t value);

// The colour picker's index of a value: a named value's entry 0 to 7, else its
// color_table_index, else 0.
int ColorToIndex(std::uint32_t value);

}  // namespace lindram::tables
