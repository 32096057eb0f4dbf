// The host's own drawing of primitives a device hands back to it. The routines draw through the
// device's pixel-row action of its colour system (97 RGB, 101 indexed, 105 bitonal), so that
// whatever the device does to rows (colour substitution) applies to them too. A device without
// that action gets nothing.
#pragma once

#include <cstdint>

#include "platform/corra/corra_api.h"
#include "platform/corra/zr_dci_point.h"

class ZR_Renderer_Data;
class ZR_Rendition;
class ZR_Shared_Image;

// Draws a 32-bit image (ZR_Image_Data pixels) with its top left pixel at the point; the image's
// rows run downward from there. Pixels of alpha 0, outside the renderer's window or outside the
// rendition's contour set are left alone; indexed pages get the nearest palette colour.
// The float point is truncated toward zero, as devices place 8-bit images, so that a pixel's
// centre (x + 0.5, y + 0.5) places at that pixel; one that is not a number or lies beyond the
// int32 range draws nothing, as does an image of another depth.
CORRA_API void ZD_Standard_Draw_DCI_Image(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                          const ZR_DCI_Point* point, const ZR_Shared_Image* image);
CORRA_API void ZD_Standard_Draw_DCI_Image(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                          const ZR_DCI_Float_Point* point,
                                          const ZR_Shared_Image* image);

// Draws rows of one-bit pixels in `format` (a ZR_Bitonal_Format) as the device's bitonal rows
// in the format of its page. A format that is not a ZR_Bitonal_Format draws nothing.
CORRA_API void ZD_Standard_Draw_DCI_Bitonal_Image(
    ZR_Renderer_Data* device, const ZR_Rendition* rendition, const ZR_DCI_Point* first_corner,
    const ZR_DCI_Point* second_corner, int32_t bytes_per_row, const void* rows, int32_t format);
