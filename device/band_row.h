// Conversion of page rows into the print engine's band pixels: 4 bytes each, R, G, B, then 0.
#pragma once

#include <array>
#include <cstdint>

namespace lindram::device {
class Page_Rows;
}

// Red, green and blue of each palette index of an indexed page.
using Band_Palette = std::array<std::array<uint8_t, 3>, 256>;

// The RGB page raster holds pure black and pure white exchanged; this swaps them back.
void normalize_black_white(uint8_t& red, uint8_t& green, uint8_t& blue);

// Reads the next row of the page and writes `pixel_count` band pixels to
// `destination`. Depth 24: 4-byte R, G, B, x source pixels (grey turns every non-grey colour
// into (30 R + 59 G + 11 B) / 100); depth 8: palette indexes; depth 1: bits, the first pixel in
// bit 7. `row` is not used: rows come in order, top row first. False when no row is left.
// pixel_count is at most the row's pixels.
bool raster_get_band_row(lindram::device::Page_Rows& rows, int32_t depth, bool grey, int32_t row,
                         int32_t pixel_count, uint8_t* destination, const Band_Palette& palette);
