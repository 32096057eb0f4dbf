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

// The print engine's text and path buffers, which must stay valid while the engine holds the
// records' pointers; each fill overwrites them (engine_records.cpp).
struct Engine_Buffers;
Engine_Buffers& engine_buffers();

// The copies spool of the current page: its file, chunk list and failure (copies_spool.cpp).
struct Copies_Spool_State;
Copies_Spool_State& copies_spool_state();

// The spool status window, kept after its page ends: the window, its bars and their ranges, and
// the count of rows towards the next step of the copies bar (spool_status_window.cpp).
struct Spool_Status_Values;
Spool_Status_Values& spool_status_values();

}  // namespace lindram::device
