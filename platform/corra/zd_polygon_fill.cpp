/*
 * Fills polygons and triangle strips of integer device points by turning them into horizontal
 * spans, then writes each span as rows of one repeated pixel value through the device's row
 * action. Device_Rows picks the action and the value from the colour system, and merges spans with
 * equal columns on consecutive descending rows into a single call. Nothing reaches the device
 * except when a span cannot be merged or on flush(), so every caller flushes after its last span.
 * When the rendition has a clip contour set, Clipped_Spans sits between the span producer and the
 * writer and cuts each span to the clip's runs.
 */
#include "platform/corra/zd_polygon_fill.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "platform/corra/clip_rows.h"
#include "platform/corra/zd_polygon_spans.h"
#include "platform/corra/zr_bitonal_format.h"
#include "platform/corra/zr_contour_set_data.h"
#include "platform/corra/zr_renderer_data.h"
#include "platform/corra/zr_rendition.h"
#include "platform/corra/zr_standard_calls.h"

namespace {

// Bound on the bytes one merged call may carry; with RGB rows 100 pixels wide (400 bytes), at most
// 1310 rows merge into one call.
constexpr size_t max_call_bytes = size_t{512} << 10;

// Row data kept between calls, with how much of it holds which value: shape after shape in
// one colour fills nothing again.
corra::Device_Rows::Scratch& row_scratch() {
  // One buffer per thread, so writers on different threads never share bytes, and what was filled
  // stays filled for the next writer on the same thread.
  thread_local corra::Device_Rows::Scratch rows;
  return rows;
}

}  // namespace

namespace corra {

// Without a colour system, or for a system other than 0, 1 or 2, no action is set, and flush()
// sends nothing.
Device_Rows::Device_Rows(ZR_Renderer_Data* device, const ZR_Rendition* rendition)
    : m_device(device), m_rendition(rendition), m_scratch(row_scratch()) {
  const ZR_Renderer_Options& options = device->get_current_renderer_options();
  m_system = options.color_system().value_or(-1);
  m_format = options.bitonal_format();
  const uint32_t colour = rendition->get_color();
  switch (m_system) {
    case 0:
      m_rows = device->enabled_action<ZR_DCI_Rows_Action>(zr_action::index8_rows);
      m_byte = rendition->get_palette_index();
      break;
    case 1:
      m_rows = device->enabled_action<ZR_DCI_Rows_Action>(zr_action::rgb32_rows);
      m_colour = colour;
      break;
    case 2: {
      m_bitonal = device->enabled_action<ZR_DCI_Bitonal_Rows_Action>(zr_action::bitonal_rows);
      // Black means the low 24 bits are zero. With ZR_BITONAL_SET_IS_COLOR, set bits mean the
      // colour, so non-black sets them; otherwise set bits mean black.
      const bool black = (colour & 0x00FFFFFFu) == 0;
      const bool set = m_format == ZR_BITONAL_SET_IS_COLOR ? !black : black;
      m_byte = set ? 0xFF : 0x00;
      break;
    }
    default: break;
  }
  // Without a window size the window keeps its default value.
  if (const auto& size = options.window_size()) {
    m_window = {0, 0, size->x, size->y};
  }
}

// Host errors from the device pass through flush(); an unwinding writer draws nothing more.
Device_Rows::~Device_Rows() = default;

// A span extends the pending block only if it has the same columns, lies on the row just below the
// block's bottom and keeps the block within max_call_bytes. Any other span first sends the pending
// block.
void Device_Rows::span(int32_t y, int32_t first, int32_t last) {
  if (m_pending && first == m_first && last == m_last && y == m_bottom - 1 &&
      static_cast<size_t>(m_top - y + 1) * row_bytes() <= max_call_bytes) {
    m_bottom = y;
    return;
  }
  flush();
  m_pending = true;
  m_first = first;
  m_last = last;
  m_top = y;
  m_bottom = y;
}

void Device_Rows::flush() {
  if (!m_pending) return;
  m_pending = false;
  const size_t bytes_per_row = row_bytes();
  const size_t rows = static_cast<size_t>(m_top - m_bottom + 1);
  const size_t needed = bytes_per_row * rows;
  std::vector<uint8_t>& buffer = m_scratch.bytes;
  if (buffer.size() < needed) buffer.resize(needed);
  // The value is the same for every pixel: fill only what does not hold it yet.
  const uint32_t value = m_system == 1 ? m_colour : m_byte;
  // A change of system or value makes the kept bytes stale, so filling restarts from byte 0.
  if (m_scratch.system != m_system || m_scratch.value != value) {
    m_scratch.system = m_system;
    m_scratch.value = value;
    m_scratch.filled = 0;
  }
  // Only bytes from filled to needed are written. A later, smaller block in the same value writes
  // nothing.
  if (m_scratch.filled < needed) {
    if (m_system == 1) {
      for (size_t at = m_scratch.filled; at < needed; at += 4) {
        std::memcpy(&buffer[at], &m_colour, 4);
      }
    } else {
      std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(m_scratch.filled),
                buffer.begin() + static_cast<std::ptrdiff_t>(needed), m_byte);
    }
    m_scratch.filled = needed;
  }
  // The first corner is the block's top row and the second its bottom row, matching the buffer's
  // row order.
  const ZR_DCI_Point first_corner{m_first, m_top, 0};
  const ZR_DCI_Point second_corner{m_last, m_bottom, 0};
  const auto stride = static_cast<int32_t>(bytes_per_row);
  if (m_bitonal != nullptr) {
    m_bitonal(m_device, m_rendition, &first_corner, &second_corner, stride, buffer.data(),
              m_format);
  } else if (m_rows != nullptr) {
    m_rows(m_device, m_rendition, &first_corner, &second_corner, stride, buffer.data());
  }
}

// Bitonal rows round up to whole bytes: 9 pixels take 2 bytes.
size_t Device_Rows::row_bytes() const {
  const auto width = static_cast<size_t>(m_last - m_first + 1);
  switch (m_system) {
    case 1: return width * 4;
    case 2: return (width + 7) / 8;
    default: return width;
  }
}

// Outside the range where runs agree with point_inside, each pixel is tested instead.
void Clipped_Spans::span(int32_t y, int32_t first, int32_t last) {
  if (!Clip_Rows::exact(first, y) || !Clip_Rows::exact(last, y)) {
    span_by_pixels(y, first, last);
    return;
  }
  const std::span<const Column_Run> runs = m_rows.row(y);
  // This finds the first run that ends at or after first. With runs [0,4] and [10,20], the span
  // 2..15 yields 2..4 and 10..15.
  auto run = std::lower_bound(runs.begin(), runs.end(), first,
                              [](const Column_Run& r, int32_t column) { return r.last < column; });
  for (; run != runs.end() && run->first <= last; ++run) {
    m_next.span(y, std::max(run->first, first), std::min(run->last, last));
  }
}

// Far from the origin a float does not hold every column: there the clip's own test decides
// pixel by pixel.
void Clipped_Spans::span_by_pixels(int32_t y, int32_t first, int32_t last) {
  int32_t run = 0;
  bool open = false;
  // The column is 64-bit, so the loop ends even when last is INT32_MAX.
  for (int64_t x = first; x <= last; ++x) {
    const bool inside =
        m_clip.point_inside(ZR_DCI_Float_Point{static_cast<float>(x), static_cast<float>(y), 0.0F});
    if (inside && !open) {
      run = static_cast<int32_t>(x);
      open = true;
    } else if (!inside && open) {
      m_next.span(y, run, static_cast<int32_t>(x - 1));
      open = false;
    }
  }
  if (open) m_next.span(y, run, last);
}

}  // namespace corra

namespace {

// The three points are copied into span points and filled as a polygon with the window as given.
void fill_triangle(const ZR_DCI_Point* points, bool wide, const corra::Span_Window& window,
                   corra::Span_Sink& sink) {
  const corra::Span_Point triangle[] = {
      {points[0].x, points[0].y}, {points[1].x, points[1].y}, {points[2].x, points[2].y}};
  corra::fill_polygon_spans(triangle, wide, window, sink);
}

bool is_wide(const ZR_DCI_Point* p) {
  // The extents are taken in 64 bits, so a difference of far-apart int32 coordinates cannot
  // overflow.
  const int64_t width =
      int64_t{std::max({p[0].x, p[1].x, p[2].x})} - std::min({p[0].x, p[1].x, p[2].x});
  const int64_t height =
      int64_t{std::max({p[0].y, p[1].y, p[2].y})} - std::min({p[0].y, p[1].y, p[2].y});
  return width > height;
}

void record(const char* routine, ZR_Renderer_Data* device, const ZR_Rendition* rendition,
            int32_t count, const ZR_DCI_Point* points, int32_t width, bool wide) {
  corra::Standard_Call call;
  call.routine = routine;
  call.device = device;
  call.rendition = rendition;
  call.count = count;
  call.width = width;
  call.wide = wide;
  // Points are copied only when present and count is positive; a call that is rejected below is
  // still recorded.
  if (points != nullptr && count > 0) call.points.assign(points, points + count);
  corra::record_standard_call(std::move(call));
}

}  // namespace

void ZD_Fill_2DI_Polygon(ZR_Renderer_Data* device, const ZR_Rendition* rendition, int32_t count,
                         const ZR_DCI_Point* points, int32_t contours, int32_t width, bool wide,
                         bool /*reserved*/) {
  if (corra::recording_standard_calls()) {
    record("ZD_Fill_2DI_Polygon", device, rendition, count, points, width, wide);
  }
  // Only a single contour is filled; width is used for nothing beyond recording.
  if (device == nullptr || rendition == nullptr || points == nullptr || count < 1 ||
      contours != 1) {
    return;
  }
  corra::Device_Rows writer(device, rendition);
  if (!writer.can_draw()) return;
  std::vector<corra::Span_Point> polygon;
  polygon.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) polygon.push_back({points[i].x, points[i].y});
  corra::fill_polygon_spans(polygon, wide, writer.window(), writer);
  // The writer's destructor does not flush, so without this call the last pending block would
  // never be drawn.
  writer.flush();
}

void ZD_Standard_Draw_DCI_Polytriangle(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                       int32_t count, const ZR_DCI_Point* points) {
  if (corra::recording_standard_calls()) {
    record("ZD_Standard_Draw_DCI_Polytriangle", device, rendition, count, points, 0, false);
  }
  if (device == nullptr || rendition == nullptr || points == nullptr || count < 3) return;
  corra::Device_Rows writer(device, rendition);
  if (!writer.can_draw()) return;
  const ZR_Smart_Pointer<ZR_Contour_Set_Data> clip = rendition->get_contour_set();
  if (!clip) {
    // The strip's triangles are points t, t+1 and t+2. Five points give three triangles.
    for (int32_t t = 0; t + 2 < count; ++t) {
      fill_triangle(points + t, is_wide(points + t), writer.window(), writer);
    }
    writer.flush();
    return;
  }
  // The clip's runs are found for the rows the strip reaches, once each.
  int32_t y_low = points[0].y;
  int32_t y_high = points[0].y;
  for (int32_t i = 1; i < count; ++i) {
    y_low = std::min(y_low, points[i].y);
    y_high = std::max(y_high, points[i].y);
  }
  // The rows are clamped to the window. If the strip lies outside it, y_low exceeds y_high and
  // each row is computed from every edge.
  corra::Clip_Rows rows(*clip, std::max(y_low, writer.window().y_min),
                        std::min(y_high, writer.window().y_max));
  // rows and writer must outlive clipped, which forwards the spans it cuts to writer.
  corra::Clipped_Spans clipped(*clip, rows, writer);
  for (int32_t t = 0; t + 2 < count; ++t) {
    fill_triangle(points + t, is_wide(points + t), writer.window(), clipped);
  }
  writer.flush();
}
