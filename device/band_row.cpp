#include "device/band_row.h"

#include <bit>
#include <cstring>

#include "device/page_image.h"

void normalize_black_white(uint8_t& red, uint8_t& green, uint8_t& blue) {
  if (red == 255 && green == 255 && blue == 255) {
    red = green = blue = 0;
  } else if (red == 0 && green == 0 && blue == 0) {
    red = green = blue = 255;
  }
}

namespace {

// The RGB page holds a pixel as one 32-bit word, red in the low byte; the band pixel is the same
// word with the fourth byte 0, black and white exchanged back. Word at a time, so that the loop
// stays free of byte shuffles: it runs over every pixel of the page.
static_assert(std::endian::native == std::endian::little, "the words hold red in the low byte");

void convert_rgb(const uint8_t* source, int32_t count, uint8_t* out) {
  // Four pixels at a time in a vector of the compiler's (SSE2 on x86-64), then the rest alone.
  using Words = uint32_t __attribute__((vector_size(16)));
  const Words colour_bits = {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};
  const Words zero = {0, 0, 0, 0};
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Words words;
    std::memcpy(&words, source + 4 * i, sizeof words);
    words &= colour_bits;
    // Lanes of a comparison are all ones where it holds: white where black was, black where
    // white was, the colour elsewhere.
    const Words black = words == zero;
    const Words white = words == colour_bits;
    words = (words & ~(black | white)) | (colour_bits & black);
    std::memcpy(out + 4 * i, &words, sizeof words);
  }
  for (; i < count; ++i) {
    uint32_t word;
    std::memcpy(&word, source + 4 * i, 4);
    word &= 0x00FFFFFFu;
    word = word == 0 ? 0x00FFFFFFu : word == 0x00FFFFFFu ? 0 : word;
    std::memcpy(out + 4 * i, &word, 4);
  }
}

void convert_rgb_grey(const uint8_t* source, int32_t count, uint8_t* out) {
  for (int32_t i = 0; i < count; ++i, source += 4, out += 4) {
    uint8_t r = source[0];
    uint8_t g = source[1];
    uint8_t b = source[2];
    normalize_black_white(r, g, b);
    if (!(r == g && g == b)) {
      const auto y = static_cast<uint8_t>((30 * r + 59 * g + 11 * b) / 100);
      r = g = b = y;
    }
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = 0;
  }
}

void convert_indexed(const uint8_t* source, int32_t count, const Band_Palette& palette,
                     uint8_t* out) {
  for (int32_t i = 0; i < count; ++i, out += 4) {
    const auto& colour = palette[source[i]];
    out[0] = colour[0];
    out[1] = colour[1];
    out[2] = colour[2];
    out[3] = 0;
  }
}

void convert_bits(const uint8_t* source, int32_t count, uint8_t* out) {
  static constexpr uint8_t black[4] = {0, 0, 0, 0};
  static constexpr uint8_t white[4] = {255, 255, 255, 0};
  for (int32_t i = 0; i < count; ++i, out += 4) {
    const bool set = (source[i >> 3] >> (7 - (i & 7))) & 1;
    std::memcpy(out, set ? black : white, 4);
  }
}

}  // namespace

bool raster_get_band_row(lindram::device::Page_Rows& rows, int32_t depth, bool grey,
                         int32_t /*row*/, int32_t pixel_count, uint8_t* destination,
                         const Band_Palette& palette) {
  if (rows.rows_left() < 1) return false;
  const uint8_t* source = rows.next();
  if (source == nullptr) return false;
  switch (depth) {
    case 8: convert_indexed(source, pixel_count, palette, destination); break;
    case 1: convert_bits(source, pixel_count, destination); break;
    default:
      if (grey) {
        convert_rgb_grey(source, pixel_count, destination);
      } else {
        convert_rgb(source, pixel_count, destination);
      }
      break;
  }
  return true;
}
