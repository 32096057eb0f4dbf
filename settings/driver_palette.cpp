#include "settings/driver_palette.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/corra/zr_color_cube.h"
#include "platform/corra/zr_palette.h"
#include "platform/corra/zr_smart_pointer.h"

namespace lindram::settings {
namespace {

// Freed when the library unloads, or when the process ends; the system's GDI objects must be
// there still then. Touching them before the palette's holder exists makes them the older, and
// so the later to go.
std::unique_ptr<CPalette>& driver_palette() {
  static std::unique_ptr<CPalette> palette = [] {
    GetStockObject(BLACK_BRUSH);
    return std::unique_ptr<CPalette>();
  }();
  return palette;
}

constexpr int cube_first_index = 10;
constexpr int cube_and_greys_end = 236;  // the cube and the grey ramp fill 10 to 235 + 10

PALETTEENTRY entry_of(std::uint32_t argb) {
  return {static_cast<BYTE>((argb >> 16) & 0xFF), static_cast<BYTE>((argb >> 8) & 0xFF),
          static_cast<BYTE>(argb & 0xFF), PC_NOCOLLAPSE};
}

}  // namespace

CPalette* DriverPalette() { return driver_palette().get(); }

std::array<PALETTEENTRY, 256> DriverPaletteEntries(const std::array<PALETTEENTRY, 256>& system) {
  std::array<PALETTEENTRY, 256> entries = system;
  ZR_Color_Cube cube(ZR_Int_RGB{2, 2, 2}, 1.0f, 0);
  cube.set_dimensions(6, 6, 6);
  cube.set_first_index(cube_first_index);
  const ZR_Smart_Pointer<ZR_Palette> palette(new ZR_Palette());
  palette->install(cube);
  const int greys = cube_and_greys_end - cube.get_color_count();
  const int grey_start = cube_first_index + cube.get_color_count();
  for (int k = 0; k < greys; ++k) {
    const auto v = static_cast<std::uint32_t>(greys > 1 ? (k * 255) / (greys - 1) : 0) & 0xFF;
    palette->set_entry(grey_start + k, 0xFF000000u | (v << 16) | (v << 8) | v);
  }
  const int end = grey_start + std::max(greys, 0);
  for (int i = cube_first_index; i < end && i < 256; ++i) {
    entries[static_cast<std::size_t>(i)] = entry_of(palette->get_entry(i));
  }
  return entries;
}

void CreateDriverPalette() {
  std::array<PALETTEENTRY, 256> system{};
  const HDC screen = CreateCompatibleDC(nullptr);
  const UINT reported = GetSystemPaletteEntries(screen, 0, 256, system.data());
  DeleteDC(screen);
  std::unique_ptr<CPalette>& owned = driver_palette();
  if (owned || reported != 256) return;
  const auto entries = DriverPaletteEntries(system);
  LOGPALETTE logical{};
  logical.palVersion = 0x300;
  logical.palNumEntries = 256;
  std::copy(entries.begin(), entries.end(), logical.palPalEntry);
  auto palette = std::make_unique<CPalette>();
  if (palette->CreatePalette(&logical)) owned = std::move(palette);
}

}  // namespace lindram::settings
