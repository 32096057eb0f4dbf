// The palette with which the colour lists draw their swatches and which the colour picker
// receives: made once per process, the first time the custom properties dialog opens on a
// display with a 256-entry system palette, owned here and freed when the library unloads.
#pragma once

#include <array>

#include "platform/framework/c_gdi_object.h"
#include "platform/win/gdi.h"

namespace lindram::settings {

// Null until made (and on a display without a 256-entry system palette).
CPalette* DriverPalette();

// Makes the palette unless it exists or the system palette does not report 256 entries.
void CreateDriverPalette();

// The logical palette's entries: the system's, with entries 10 to 225 the host colour cube
// (6 x 6 x 6 from index 10) and 226 to 245 a grey ramp, both PC_NOCOLLAPSE. Host colours are
// 0xAARRGGBB; the entries take their red, green and blue bytes.
std::array<PALETTEENTRY, 256> DriverPaletteEntries(const std::array<PALETTEENTRY, 256>& system);

}  // namespace lindram::settings
