// What every drawing callback of the device shares: the frame each one starts with, the y flip,
// the page's pixel values and the callbacks' errors. Only the rasterdraw sources include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "device/raster.h"
#include "platform/corra/zr_buffer.h"
#include "platform/release/host_text.h"

namespace lindram::device::draw {

inline constexpr std::int32_t indexed_system = 0;
inline constexpr std::int32_t rgb_system = 1;
inline constexpr std::int32_t bitonal_system = 2;

// The renderer hands the device back as the owner of the action it installed.
inline RASTER_Driver& driver_of(ZR_Renderer_Data* device) {
  return *static_cast<RASTER_Driver*>(device);
}

// Records the device as the one that drew on the page.
void record_driver(RASTER_Driver& driver);

// The host's progress object says the user cancelled the plot.
[[nodiscard]] bool plot_cancelled(RASTER_Driver& driver);

// After a cancel the page is let go of and false comes back; the callback then draws nothing.
[[nodiscard]] bool still_plotting(RASTER_Driver& driver);

// Renderer y to page row: row 0 holds the window's highest y. 64 bits, so that no coordinate
// the renderer can pass overflows.
inline std::int64_t flip_y(const RASTER_Driver& driver, std::int64_t y) {
  return driver.m_raster_height - y;
}

// Pure black is stored as white and pure white as black, so that the page's zero pixels print
// white; the band conversion exchanges them back. The fourth byte stays.
inline std::uint32_t exchange_black_white(std::uint32_t page_value) {
  switch (page_value & 0x00FFFFFFU) {
    case 0x000000U: return page_value | 0x00FFFFFFU;
    case 0xFFFFFFU: return page_value & 0xFF000000U;
    default: return page_value;
  }
}

// A renderer colour (blue in the low byte) as the RGB page stores it: red, green, blue, fourth
// byte in this byte order, black and white exchanged.
inline std::uint32_t page_rgb(std::uint32_t color) {
  const std::uint32_t swapped =
      (color & 0xFF00FF00U) | ((color >> 16) & 0xFFU) | ((color & 0xFFU) << 16);
  return exchange_black_white(swapped);
}

// The bitonal page's bit for a colour: set when the colour's blackness differs from the
// background's.
inline std::uint32_t page_bit(const RASTER_Driver& driver, std::uint32_t color) {
  const bool black = (color & 0x00FFFFFFU) == 0;
  const bool black_background = (driver.m_background_color & 0x00FFFFFFU) == 0;
  return black != black_background ? 1U : 0U;
}

// The callback's severe error 102 for a colour system the device does not have.
[[noreturn]] void throw_invalid_color_system(const host_char* function);

// Working memory of the host for one call; null when it cannot be had.
struct Buffer_Free {
  void operator()(void* buffer) const noexcept { ZR_Free_Buffer(buffer); }
};
template <class T>
using Buffer = std::unique_ptr<T[], Buffer_Free>;

// Null when `count` values cannot be had (or do not fit an address).
template <class T>
Buffer<T> allocate_buffer(std::int64_t count) {
  if (count < 0 || static_cast<std::uint64_t>(count) > SIZE_MAX / sizeof(T)) return nullptr;
  return Buffer<T>(
      static_cast<T*>(ZR_Allocate_Buffer(static_cast<std::size_t>(count) * sizeof(T))));
}

// Writes `count` one-bit pixels of a row whose first pixel is the top bit of `bits`, from
// column x of page row y, leaving out what lies left or right of the page. Pixels left of
// column 0 are dropped by shifting the bits that remain to the front of `shifted`, which the
// caller keeps from row to row.
void put_bits(RASTER_Driver& driver, std::int64_t x, std::int64_t y, std::int64_t count,
              const std::uint8_t* bits, std::vector<std::uint8_t>& shifted);

// The columns from x to x + count - 1 that lie on the page: the first one and how many.
struct Column_Span {
  std::int64_t first = 0;
  std::int64_t count = 0;
};
Column_Span page_columns(const RASTER_Driver& driver, std::int64_t x, std::int64_t count);

// Whether page row y exists (the page image is one row taller than the window).
inline bool page_row(const RASTER_Driver& driver, std::int64_t y) {
  return y >= 0 && y <= driver.m_raster_height;
}

// Draws the 8-bit image that `source` delivers in bands, its bottom row at renderer y = Y and its
// left column at x = X (rasterdraw_bands.cpp).
void draw_banded_image(RASTER_Driver& driver, const ZR_Rendition* rendition, std::int64_t X,
                       std::int64_t Y, Image_Source* source);

}  // namespace lindram::device::draw
