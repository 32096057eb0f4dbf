// spd_initialize_palette: the colour system, the device palette and the colour lookup.
#include <algorithm>
#include <string>

#include "definition/driver_error.h"
#include "definition/rasterpldef.h"
#include "device/configured_entry.h"
#include "device/process_values.h"
#include "device/raster.h"
#include "platform/corra/zr_color_cube.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/release/host_text.h"

using lindram::driver::kDeviceInitialization;
using lindram::driver::kRevisionRaster;

namespace {

// Shared through color_lookup. spd_initialize_palette fills it from the palette, and begin_picture
// rewrites entries for grey and substitution.
lindram::device::Color_Lookup color_lookup_value{};

// Six levels per axis give 6 × 6 × 6 = 216 cube entries from index 1. That is entries 1 to 216,
// just below kRampFirstIndex.
constexpr std::int32_t kCubeLevels = 6;
constexpr std::int32_t kCubeFirstIndex = 1;
constexpr int kRampFirstIndex = 217;
constexpr int kRampStep = 7;

[[noreturn]] void fail(unsigned detail_string) {
  const host_string detail = lindram::driver::load_detail(detail_string);
  lindram::driver::throw_severe_error(kDeviceInitialization,
                                      HT("RASTER_Driver::spd_initialize_palette"), detail.c_str(),
                                      kRevisionRaster);
}

// Red goes to bits 16 to 23 and blue to the low byte.
std::uint32_t opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

// Entry 0: the background, whose value holds red in the low byte.
void write_background(ZR_Palette& palette, std::uint32_t background) {
  // The background value holds red in its low byte, while palette entries hold red in bits 16 to
  // 23. For example, 0xFF336699 becomes opaque(0x99, 0x66, 0x33), which is 0xFF996633.
  palette.set_entry(0,
                    opaque(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF));
}

// Entries 217 to 255: grey in steps of 7, the last two white.
void write_grey_ramp(ZR_Palette& palette) {
  // k runs from 0 to 38. k = 36 gives 252, and k = 37 gives 259, capped to 255, as does k = 38.
  for (int k = 0; kRampFirstIndex + k < ZR_Palette::size; ++k) {
    const auto v = static_cast<std::uint32_t>(std::min(kRampStep * k, 255));
    palette.set_entry(kRampFirstIndex + k, opaque(v, v, v));
  }
}

}  // namespace

namespace lindram::device {

Color_Lookup& color_lookup() { return color_lookup_value; }

}  // namespace lindram::device

void RASTER_Driver::spd_initialize_palette() {
  ZR_Color_Cube cube(ZR_Int_RGB{2, 2, 2}, 1.0f, 0);

  {
    const auto entry = configured_res_color_mem_entry(*m_definition);
    // Without a configured entry there is no colour system the device knows.
    m_color_system = entry ? entry->get_color_system() : -1;
  }
  m_current_options.set_color_system(m_color_system);

  switch (m_color_system) {
    case ZR_COLOR_INDEXED_8: {
      // Entry 0 is written first. The cube starts at index 1 and so leaves it in place, and a
      // failed install throws.
      write_background(m_palette, m_background_color);
      cube.set_dimensions(kCubeLevels, kCubeLevels, kCubeLevels);
      cube.set_first_index(kCubeFirstIndex);
      if (!m_palette.install(cube)) fail(lindram::driver::kStringPaletteInstall);
      // The ramp is written after the cube, so entries 217 to 255 hold the ramp's values.
      write_grey_ramp(m_palette);
      auto& lookup = lindram::device::color_lookup();
      for (int i = 0; i < ZR_Palette::size; ++i) {
        const std::uint32_t color = m_palette.get_entry(i);
        // Read with red in bits 16 to 23, as rgb_of_entry does, so lookup entries compare equal to
        // what begin_picture derives from the palette.
        lookup[static_cast<std::size_t>(i)] = {static_cast<std::int32_t>((color >> 16) & 0xFF),
                                               static_cast<std::int32_t>((color >> 8) & 0xFF),
                                               static_cast<std::int32_t>(color & 0xFF)};
      }
      // Handed to the renderer options only after every entry has been written.
      get_requested_renderer_options().set_palette(m_palette);
      set_action(zr_action::index8_rows, &raster_plotter_draw_index8_image);
      break;
    }
    // RGB writes no palette entries and no lookup.
    case ZR_COLOR_RGB: set_action(zr_action::rgb32_rows, &raster_plotter_draw_rgb32_image); break;
    // Bitonal writes only entry 0 and the ramp. Entries 1 to 216 keep whatever they held.
    case ZR_COLOR_BITONAL:
      write_background(m_palette, m_background_color);
      write_grey_ramp(m_palette);
      get_requested_renderer_options().set_palette(m_palette);
      set_action(zr_action::bitonal_rows, &raster_plotter_draw_bitonal_image);
      break;
    default: fail(lindram::driver::kStringInvalidColorSystem);
  }
}
