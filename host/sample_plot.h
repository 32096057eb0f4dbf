// What `lindram plot` prints without arguments: a small CAD sheet and the configuration it is
// printed with, both built into the program.
#pragma once

#include <string>
#include <string_view>

namespace lindram::host {

// A drawing in the drawing file format: an A3 landscape sheet with a frame, a title block,
// lines of several weights and colours, filled areas and dots.
std::string_view sample_drawing();

// A saved host configuration in its file format that prints on A3 roll paper, landscape, at 360
// dpi in colour, to the plot file `plot_file` (a Windows path).
std::string sample_configuration(std::u16string_view plot_file);

}  // namespace lindram::host
