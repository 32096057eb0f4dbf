// The reference drawings (written by the shared reference_drawings.py) in the host's terms: the
// line list as drawing-format text, the PPM photograph as a decoded image.
#pragma once

#include <string>

#include "host/png_image.h"

namespace bench {

// A line list (x1 y1 x2 y2 r g b width per line, millimetres) as a one-page drawing with round
// caps. Throws std::runtime_error for a line it cannot read.
std::string line_list_to_drawing(const std::string& list_text);

// A binary PPM (P6, 8 bits) as an RGB image.
lindram::host::Png_Image read_ppm(const std::string& path);

}  // namespace bench
