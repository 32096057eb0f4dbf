// The page the host plots, as its renderer draws within it: the configured media's printable
// area at the configured resolution, in device pixels from the area's lower left corner. Its
// size is given as a renderer window's is (points from 0 to the size, inclusive): the distance
// between the area's edges, each edge first rounded to the nearest pixel (halves upward), with
// the edges converted in single precision as a device converts them. A page image made to hold
// the printable area therefore holds the whole window. The device prints as many columns and rows
// of pixels as the size says, one more each way when the bounds are pixels
// (Window::bounds_in_pixels).
//
// The printable bounds are millimetres when the media size's description says so (the usual
// case), else pixels already. A configuration without a media or a resolution gives the empty
// page (the origin alone); a device refuses to establish such a configuration before anything is
// drawn.
#pragma once

#include "host/shape_spans.h"

class ZR_Plotter_Definition;

namespace lindram::host {

[[nodiscard]] Window plot_page(const ZR_Plotter_Definition& definition);

}  // namespace lindram::host
