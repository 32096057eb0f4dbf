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
#include <vector>

#include "platform/corra/clip_rows.h"
#include "platform/corra/corra_api.h"
#include "platform/corra/zd_polygon_spans.h"
#include "platform/corra/zr_dci_point.h"
#include "platform/corra/zr_renderer_actions.h"

class ZR_Contour_Set_Data;
class ZR_Renderer_Data;
class ZR_Rendition;

namespace corra {

// Hands the runs it is given to the device's rows action in the rendition's colour, as above:
// rows of equal runs, given from the top down, go as one rectangle. What is pending goes at
// flush() or when the writer ends.
class CORRA_API Device_Rows final : public Span_Sink {
 public:
  Device_Rows(ZR_Renderer_Data* device, const ZR_Rendition* rendition);
  ~Device_Rows() override;
  Device_Rows(const Device_Rows&) = delete;
  Device_Rows& operator=(const Device_Rows&) = delete;

  // Whether the device has the rows action of its colour system.
  [[nodiscard]] bool can_draw() const { return m_rows != nullptr || m_bitonal != nullptr; }
  // The renderer's window.
  [[nodiscard]] const Span_Window& window() const { return m_window; }

  void span(int32_t y, int32_t first, int32_t last) override;
  void flush();

  // The row data the writers of a thread share, and how much of it holds the one value filled
  // last (a byte, or a 32-bit colour for the RGB system).
  struct Scratch {
    std::vector<uint8_t> bytes;
    size_t filled = 0;
    int32_t system = -1;
    uint32_t value = 0;
  };

 private:
  [[nodiscard]] size_t row_bytes() const;

  ZR_Renderer_Data* m_device;
  const ZR_Rendition* m_rendition;
  int32_t m_system = -1;
  int32_t m_format = 0;
  ZR_DCI_Rows_Action m_rows = nullptr;
  ZR_DCI_Bitonal_Rows_Action m_bitonal = nullptr;
  uint32_t m_colour = 0;
  uint8_t m_byte = 0;
  Span_Window m_window{0, 0, INT32_MAX, INT32_MAX};
  bool m_pending = false;
  int32_t m_first = 0;
  int32_t m_last = 0;
  int32_t m_top = 0;
  int32_t m_bottom = 0;
  Scratch& m_scratch;
};

// Passes on the pixels of each run whose points the clip's point_inside accepts, found from the
// clip's runs of the row (clip_rows.h); `rows` must serve the rows the runs come in.
class CORRA_API Clipped_Spans final : public Span_Sink {
 public:
  Clipped_Spans(const ZR_Contour_Set_Data& clip, Clip_Rows& rows, Span_Sink& next)
      : m_clip(clip), m_rows(rows), m_next(next) {}
  void span(int32_t y, int32_t first, int32_t last) override;

 private:
  void span_by_pixels(int32_t y, int32_t first, int32_t last);

  const ZR_Contour_Set_Data& m_clip;
  Clip_Rows& m_rows;
  Span_Sink& m_next;
};

}  // namespace corra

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
