// The renderer's action table: one entry per action number, through which the host's renderer
// hands each primitive to the device that installed a function for it.
//
// Calling convention of an action: the renderer takes the entry of the action number, and only
// when the entry is enabled casts its function back to the signature of that number (below) and
// calls it on the host's plotting thread with the entry's owner as the first argument and the
// current rendition as the second; the entry's data is for the owner's own use. The functions
// are plain functions of the C++ calling convention and throw the host's error objects.
#pragma once

#include <cstdint>

#include "platform/corra/zr_dci_point.h"

class ZR_Renderer_Data;
class ZR_Rendition;
class ZR_Shared_Image;

// An action's function as the table stores it: cast back to the action's signature to call.
using ZR_Action_Function = void (*)();

struct Renderer_Action_Entry {
  ZR_Renderer_Data* owner = nullptr;
  ZR_Action_Function function = nullptr;
  std::intptr_t data = 0;
  bool enabled = false;
};

namespace zr_action {

inline constexpr int polytriangle = 13;           // ZR_DCI_Polytriangle_Action
inline constexpr int dci_dot = 87;                // ZR_DCI_Dot_Action
inline constexpr int dci_image_float = 89;        // ZR_DCI_Image_Float_Action
inline constexpr int dci_image_int = 91;          // ZR_DCI_Image_Int_Action
inline constexpr int rgb32_rows = 97;             // ZR_DCI_Rows_Action
inline constexpr int index8_rows = 101;           // ZR_DCI_Rows_Action
inline constexpr int bitonal_rows = 105;          // ZR_DCI_Bitonal_Rows_Action
inline constexpr int clear_drawing_buffer = 114;  // ZR_Clear_Action

// Action numbers run from 0 to count - 1.
inline constexpr int count = 128;

}  // namespace zr_action

// Signatures by action. Points are in the renderer's device coordinates; colours are 32-bit
// with blue in the low byte.
// `count` points forming a strip of triangles.
using ZR_DCI_Polytriangle_Action = void (*)(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                            std::int32_t count, const ZR_DCI_Point* points);
// One dot; `color` null: the rendition's colour.
using ZR_DCI_Dot_Action = void (*)(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                   const ZR_DCI_Point* point, const std::uint32_t* color);
using ZR_DCI_Image_Float_Action = void (*)(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                           const ZR_DCI_Float_Point* point,
                                           const ZR_Shared_Image* image);
using ZR_DCI_Image_Int_Action = void (*)(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                         const ZR_DCI_Point* point, const ZR_Shared_Image* image);
// A rectangle of ready pixel rows in the page's own format, top row first, `bytes_per_row`
// apart.
using ZR_DCI_Rows_Action = void (*)(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                    const ZR_DCI_Point* first_corner,
                                    const ZR_DCI_Point* second_corner, std::int32_t bytes_per_row,
                                    const void* rows);
// As the rows action, with the rows' bitonal format (ZR_Renderer_Options::bitonal_format).
using ZR_DCI_Bitonal_Rows_Action = void (*)(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                            const ZR_DCI_Point* first_corner,
                                            const ZR_DCI_Point* second_corner,
                                            std::int32_t bytes_per_row, const void* rows,
                                            std::int32_t format);
using ZR_Clear_Action = void (*)(ZR_Renderer_Data* device, const ZR_Rendition* rendition);
