// The host's filling of polygons for a device: the pixels a polygon covers (the fill rule of
// zd_polygon_spans.h) go to the device's pixel-row action of its colour system, 97 for RGB, 101
// for indexed and 105 for bitonal pages, so that whatever the device does to its rows (colour
// substitution) applies to filled geometry too. A device without that action gets nothing.
//
// Rows go to the action as rectangles: a run of rows that share their first and last column is
// one call, in strips of at most 512 KiB of row data. The colour is the rendition's: its palette
// index on indexed pages, its 32-bit colour (blue in the low byte, as the rows action reads it)
// on RGB pages, and on bitonal pages a set or clear bit by whether the colour is black (low 24
// bits 0) in the renderer's bitonal format. The mode value does not change the filling.
#pragma once

#include <cstdint>

#include "platform/corra/corra_api.h"
#include "platform/corra/zr_dci_point.h"

class ZR_Renderer_Data;
class ZR_Rendition;

// Fills the polygon of `count` points (one contour; `contours` other than 1 draws nothing),
// clipped to the renderer's window. `wide` tells how a thin polygon is drawn (one pixel a column
// when set, one a row otherwise); `width` is the device's line width, which a polygon that
// already has its full width does not need, and `reserved` is accepted and not used: devices
// pass false. The rendition's clip contour set is not looked at: devices hand clipped geometry
// to ZD_Standard_Draw_DCI_Polytriangle.
CORRA_API void ZD_Fill_2DI_Polygon(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                   int32_t count, const ZR_DCI_Point* points, int32_t contours,
                                   int32_t width, bool wide, bool reserved);

// Fills the strip of triangles t, t + 1, t + 2 for t from 0 to count - 3 as ZD_Fill_2DI_Polygon
// does, leaving out the pixels outside the rendition's clip contour set (the set's point_inside
// at each pixel's point).
CORRA_API void ZD_Standard_Draw_DCI_Polytriangle(ZR_Renderer_Data* device,
                                                 const ZR_Rendition* rendition, int32_t count,
                                                 const ZR_DCI_Point* points);
