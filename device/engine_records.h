// The driver's side of the print engine records: the output callback through which the engine
// hands printer data back, and the pieces of the record fills that stand on their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/system_info.h"

// The engine calls this with printer data from inside its entry points, on the plotting thread.
// Passes the data to the device whose drawing callbacks ran on the page, appends it to the copies
// spool while that is open, and returns 1.
int raster_engine_output(void* context, const void* data, int length);

class RASTER_Driver;

namespace lindram::device {

// The flag byte of the page's paper type: of the monochrome mk list, or with photo-black ink
// (CartrigeOpt non-zero) of the photo-black list.
std::uint8_t paper_type_flag_byte(const RASTER_Driver& device);

// Wide text in code page 1252, cut to at most `limit` bytes.
std::string engine_text(std::u16string_view text, std::size_t limit);

// The operating system text of the job information: "WinNT." followed, on the NT platform with
// major version 4, 5 or 6, by the major version, "." and the minor version. A failed version
// query keeps `previous`.
std::string engine_system_text(bool queried, const OSVERSIONINFOW& version,
                               const std::string& previous);

}  // namespace lindram::device
