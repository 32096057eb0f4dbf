// The stand-in host's renderer: draws the pages of a drawing through a device's installed
// drawing actions, as a CAD host's renderer does, on one pixel lattice:
//
//   - Page units are millimetres times dpi / 25.4 from the printable area's lower left corner, y
//     upward. The pixel (i, j) of the page is the unit square [i, i + 1) x [j, j + 1) there, for
//     i from 0 to the page's width - 1 and j from 0 to its height - 1 (plot_page.h; one more
//     each way when the page's bounds are pixels): the pixels the device prints.
//   - The renderer coordinate (i, j + 1) names that pixel: the device prints renderer y at page
//     row m_raster_height - y, and its page prints m_raster_height = height rows, so j = height
//     - 1 lands on row 0, the top printed row, and j = 0 on the bottom printed row. Renderer
//     coordinates are page units moved by (-1/2, +1/2), so that each pixel's centre is the
//     integer point that names it.
//   - A shape covers the pixels whose centres lie inside it (shape_spans.h: left and bottom
//     edges include a centre on them, right and top edges do not); a clip keeps the pixels whose
//     centres its point_inside accepts (the same rule); a dot inks the pixel its point lies in;
//     an image covers the pixels whose centres lie inside its rectangle, each showing the image
//     pixel under its centre.
//
// Strokes and fills become runs of pixels along rows (shape_spans.h), cut by the clip's runs of
// the row (corra's Clip_Rows) and handed to the device's rows action of its colour system, rows
// of equal runs as one rectangle (corra's Device_Rows); on pages of many items the runs are found
// ahead on a second thread (spans_ahead.h). The window is the page the host plots
// (plot_page.h), narrowed by the window the device set in its current renderer options, if it
// set one: a device that sets none (hosts 8 and 9 leave the device's requested, far wider
// window) still gets nothing past the page, so every point and corner handed over lies on it.
// The actions are called with:
//   - colour: the drawing's colour, blue in the low byte; a palette index takes its palette
//     entry's colour, and an RGB colour's palette index is the nearest palette entry;
//   - palette index, weight (the stroke's weight in millimetres; 0 for fills, dots and images),
//     mode value 0, and the clip contour set of the drawing's current clip, in device units.
// The palette is the renderer options' (the device's); a device that sets none (RGB pages) gets
// the layout an indexed device builds on a white background: white, a 6 x 6 x 6 colour cube, a
// grey ramp.
//
// Images (see docs/drawing-format.md): palette and grey PNGs go to the DCI image action as 8-bit
// images whose pixels a Host_Image_Source delivers; RGB PNGs as 32-bit images, scaled by the
// host and handed over in strips of at most 512 KiB; with `rows`, any image is scaled and
// converted by the host and handed to the rows action of the page's colour system, also in strips
// of at most 512 KiB, leaving out transparent and clipped pixels. The host makes those strips on
// a thread of its own (image_strip_producer.h); the actions are called on the caller's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "host/drawing.h"
#include "host/host_image_source.h"
#include "host/shape_spans.h"
#include "platform/corra/clip_rows.h"
#include "platform/corra/zr_contour_set_data.h"
#include "platform/corra/zr_palette.h"
#include "platform/corra/zr_rendition.h"
#include "platform/corra/zr_smart_pointer.h"

class ZR_Renderer_Data;

namespace lindram::host {

class Spans_Ahead;

class Renderer_Front_End {
 public:
  // The device must be set up for a page (its window, colour system and actions in its current
  // renderer options); `dpi` is its resolution and `page` the page plotted, in its pixels. The
  // device outlives the front end.
  Renderer_Front_End(ZR_Renderer_Data& device, double dpi, const Window& page);

  // Clears the page (the clear action) and draws the items in order. Host errors from the device
  // pass through; what was drawn before stays.
  void draw_page(const Page& page);
  void draw_item(const Item& item);

  // For tests: called with each image source before its image is handed to the device.
  using Source_Hook = void (*)(Host_Image_Source& source, void* context);
  void set_source_hook(Source_Hook hook, void* context) {
    m_source_hook = hook;
    m_source_context = context;
  }

  // Told how many of the page's items are drawn, of how many: at the start, after every
  // hundredth of them and at the end; so it is called at most some 200 times a page.
  using Progress_Hook = std::function<void(size_t drawn, size_t total)>;
  void set_progress_hook(Progress_Hook hook) { m_progress_hook = std::move(hook); }

  // Asked, as often as the progress hook is told and between the bands of rows of a long stroke
  // or fill (shape_spans.h), whether the plot has been cancelled; once it says yes, draw_page
  // draws no further, since the device sends nothing of a cancelled page.
  using Cancel_Query = std::function<bool()>;
  void set_cancel_query(Cancel_Query query) { m_cancel_query = std::move(query); }

  // Whether draw_page finds the runs of strokes and fills ahead on a second thread: by default
  // for pages of many items when the process may run on more than one processor. The device is
  // handed the same calls either way.
  enum class Spans_Ahead_Use : uint8_t { when_it_pays, never, always };
  void set_spans_ahead(Spans_Ahead_Use use) { m_spans_ahead = use; }

  // The device coordinate of a length in millimetres.
  [[nodiscard]] double device_units(double mm) const { return mm * m_dpi / 25.4; }
  // The pixels that may be drawn, in renderer coordinates: the page, narrowed by the device's
  // window.
  [[nodiscard]] const corra::Span_Window& pixels() const { return m_pixels; }
  // The renderer coordinates of a point in millimetres.
  [[nodiscard]] Device_Point renderer_point(const Point_mm& p) const {
    return {device_units(p.x) - 0.5, device_units(p.y) + 0.5};
  }
  // The palette that palette indexes and nearest colours come from.
  [[nodiscard]] const ZR_Palette& palette() const { return m_palette; }

 private:
  void draw_stroke(const Item& item, const Stroke& stroke, ZR_Rendition& rendition);
  void draw_fill(const Item& item, const Fill& fill, ZR_Rendition& rendition);
  void draw_dot(const Dot& dot, ZR_Rendition& rendition);
  void draw_image(const Placed_Image& placed, ZR_Rendition& rendition);
  // Hands the item's runs to the device's rows action, cut by the item's clip.
  void draw_spans(const Item& item, const ZR_Rendition& rendition);
  // Starts the runs of a stroke or fill; nothing for other items. Reads only what stays fixed
  // while a page is drawn, so that it can run ahead on another thread.
  void start_runs(const Item& item, Shape_Spans& spans) const;
  // Asks the cancel query, until it says yes.
  bool cancelled();
  void draw_rows(const Placed_Image& placed, ZR_Rendition& rendition, int32_t x0, int32_t y0,
                 int32_t x1, int32_t y1, const double (&map)[9]);
  void draw_rgb_strips(const Placed_Image& placed, ZR_Rendition& rendition, int32_t x0, int32_t y0,
                       int32_t x1, int32_t y1, const double (&map)[9]);
  void set_colour(ZR_Rendition& rendition, const Colour& colour) const;
  [[nodiscard]] uint8_t nearest_index(uint32_t rgb) const;
  ZR_Smart_Pointer<ZR_Contour_Set_Data> contour_set(const std::shared_ptr<const Clip>& clip);
  std::vector<Device_Point> to_renderer(const std::vector<Point_mm>& points) const;

  ZR_Renderer_Data& m_device;
  double m_dpi;
  corra::Span_Window m_pixels{};
  int32_t m_color_system = 0;
  int32_t m_bitonal_format = 0;
  ZR_Palette m_palette;
  struct Clip_Entry {
    ZR_Smart_Pointer<ZR_Contour_Set_Data> set;
    std::unique_ptr<corra::Clip_Rows> rows;
  };
  std::map<const Clip*, Clip_Entry> m_clips;
  Shape_Spans m_spans;
  Spans_Ahead_Use m_spans_ahead = Spans_Ahead_Use::when_it_pays;
  Spans_Ahead* m_ahead = nullptr;  // the page's, while draw_page runs
  size_t m_item_index = 0;         // of the item draw_page draws
  Source_Hook m_source_hook = nullptr;
  void* m_source_context = nullptr;
  Progress_Hook m_progress_hook;
  Cancel_Query m_cancel_query;
  bool m_cancelled = false;  // the query said yes while the page was drawn
};

}  // namespace lindram::host
