// What a device asks of the host's renderer (its requested options) and what the renderer works
// with (its current options). An option that was never set stays unset; the renderer's
// optimisation gives every unset current option the requested one.
//
// The window (origin and size, points from 0 to the size inclusive, in device pixels) only
// narrows what the renderer draws: the renderer never draws past the page it plots, the
// printable area at the device's resolution. A device that sets no current window (hosts 8 and
// 9 leave it to the requested one, 32767 pixels square) is drawn on within that page alone.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/corra/corra_api.h"
#include "platform/corra/zr_palette.h"

struct ZR_Int_XY {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const ZR_Int_XY&) const = default;
};

class CORRA_API ZR_Renderer_Options {
 public:
  void set_buffer_depth(std::int32_t bits) { m_buffer_depth = bits; }
  void set_pixel_aspect(float aspect) { m_pixel_aspect = aspect; }
  void set_window_origin(const ZR_Int_XY& origin) { m_window_origin = origin; }
  void set_window_size(const ZR_Int_XY& size) { m_window_size = size; }
  // A ZR_Color_System value: 0 indexed 8-bit, 1 RGB, 2 bitonal.
  void set_color_system(std::int32_t system) { m_color_system = system; }
  // How bitonal rows are laid out: 1 when set bits are drawn on black, 3 on a coloured page.
  void set_bitonal_format(std::int32_t format) { m_bitonal_format = format; }
  // Keeps a copy that shares the palette's data until one of them writes.
  void set_palette(const ZR_Palette& palette) { m_palette = palette; }
  void set_pattern_scale(float scale) { m_pattern_scale = scale; }

  const std::optional<std::int32_t>& buffer_depth() const noexcept { return m_buffer_depth; }
  const std::optional<float>& pixel_aspect() const noexcept { return m_pixel_aspect; }
  const std::optional<ZR_Int_XY>& window_origin() const noexcept { return m_window_origin; }
  const std::optional<ZR_Int_XY>& window_size() const noexcept { return m_window_size; }
  const std::optional<std::int32_t>& color_system() const noexcept { return m_color_system; }
  // 0 until set.
  std::int32_t bitonal_format() const noexcept { return m_bitonal_format.value_or(0); }
  bool has_bitonal_format() const noexcept { return m_bitonal_format.has_value(); }
  const std::optional<ZR_Palette>& palette() const noexcept { return m_palette; }
  const std::optional<float>& pattern_scale() const noexcept { return m_pattern_scale; }

  // Takes every option of `requested` that this one has not set.
  void merge_unset(const ZR_Renderer_Options& requested);

 private:
  std::optional<std::int32_t> m_buffer_depth;
  std::optional<float> m_pixel_aspect;
  std::optional<ZR_Int_XY> m_window_origin;
  std::optional<ZR_Int_XY> m_window_size;
  std::optional<std::int32_t> m_color_system;
  std::optional<std::int32_t> m_bitonal_format;
  std::optional<ZR_Palette> m_palette;
  std::optional<float> m_pattern_scale;
};
