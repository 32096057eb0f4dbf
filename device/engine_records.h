// The driver's side of the print engine records besides the fills: the output callback through
// which the engine hands printer data back, and the paper type's flag byte.
#pragma once

#include <cstdint>

// The engine calls this with printer data from inside its entry points, on the plotting thread.
// Passes the data to the device whose drawing callbacks ran on the page, appends it to the copies
// spool while that is open, and returns 1.
int raster_engine_output(void* context, const void* data, int length);

class RASTER_Driver;

namespace lindram::device {

// The flag byte of the page's paper type: of the monochrome mk list, or with photo-black ink
// (CartrigeOpt non-zero) of the photo-black list.
std::uint8_t paper_type_flag_byte(const RASTER_Driver& device);

}  // namespace lindram::device
