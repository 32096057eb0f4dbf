// The device's process-wide values: one set per loaded driver, shared by every device of the
// process, unguarded (the host plots one page at a time on its plotting thread). Each is
// file-local to the source of the operation that owns it and reached only through these
// accessors.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include "platform/release/host_text.h"

class RASTER_Driver;

namespace lindram::device {

// The device whose drawing callbacks last ran, null at the start of every page (raster.cpp).
RASTER_Driver* current_output_driver();
void set_current_output_driver(RASTER_Driver* device);

// The folder of the print engine library, ending in a backslash: the host program's folder
// followed by "drv\" (raster_definition.cpp).
const host_string& engine_folder();
void set_engine_folder(host_string folder);

// Turns the 8-bit palette indexes of an indexed page into printed colours (raster_palette.cpp).
struct Color_Lookup_Entry {
  std::int32_t red = 0;
  std::int32_t green = 0;
  std::int32_t blue = 0;
  bool operator==(const Color_Lookup_Entry&) const = default;
};
using Color_Lookup = std::array<Color_Lookup_Entry, 256>;
Color_Lookup& color_lookup();

// Set up for every page (raster_page.cpp): the job name handed to the print engine, in code
// page 1252, at most 126 characters; whether an RGB page prints in grey; whether an indexed page
// prints through a grey colour lookup.
inline constexpr std::size_t engine_job_name_limit = 126;
const char* engine_job_name();
void set_engine_job_name(const std::string& name);
bool grey_output();
bool indexed_mono();
void set_grey_output(bool grey);
void set_indexed_mono(bool mono);

}  // namespace lindram::device
