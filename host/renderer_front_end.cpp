/*
 * Draws a page's items onto a device, calling only the actions the device has enabled. The
 * constructor fixes the pixel window, colour system, bitonal format and palette once. draw_page
 * then clears the device, may start a Spans_Ahead worker, and hands each item to draw_item,
 * reporting progress and checking for cancellation as it goes. draw_item gives each item a
 * rendition carrying its clip's contour set, cached per Clip pointer in m_clips for the page, and
 * sends it by shape to the stroke, fill, dot or image path. m_ahead and m_item_index are set by
 * draw_page and read by draw_spans, which takes its runs from the worker when there is one and
 * from m_spans otherwise.
 */
#include "host/renderer_front_end.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

#include "host/image_strip_producer.h"
#include "host/spans_ahead.h"
#include "platform/corra/zd_polygon_fill.h"
#include "platform/corra/zr_color_cube.h"
#include "platform/corra/zr_renderer_actions.h"
#include "platform/corra/zr_renderer_data.h"
#include "platform/corra/zr_shared_image.h"

namespace lindram::host {
namespace {

// The palette an indexed device builds on white: entry 0 white, the 6 x 6 x 6 cube from entry 1,
// a grey ramp from entry 217.
ZR_Palette standard_palette() {
  // Entries 1 to 216 hold the cube (6 x 6 x 6 = 216) and 217 to 255 the ramp, so the palette's 256
  // entries are all set.
  ZR_Palette palette;
  palette.set_entry(0, 0xFFFFFFFFu);
  ZR_Color_Cube cube({2, 2, 2}, 1.0F, 0);
  cube.set_dimensions(6, 6, 6);
  cube.set_first_index(1);
  palette.install(cube);
  // Grey level 7 * k, clamped: k = 0 gives black at 217, k = 36 gives 252, and k = 38 gives 266,
  // clamped to 255, white at 255.
  for (uint32_t k = 0; k <= 38; ++k) {
    const uint32_t v = std::min(7 * k, 255u);
    palette.set_entry(static_cast<int>(217 + k), 0xFF000000u | v << 16 | v << 8 | v);
  }
  return palette;
}

// The first and last pixel whose centre (p + 0.5) lies within [low, high), clipped to
// lowest..highest.
bool pixel_range(double low, double high, int32_t lowest, int32_t highest, int32_t& first,
                 int32_t& last) {
  // Example: low 2.3 and high 5.5 give from = ceil(1.8) = 2 and to = ceil(5.0) - 1 = 4, so centres
  // 2.5, 3.5 and 4.5 are kept, while 5.5 lies on the open end and is dropped.
  const double from = std::max(std::ceil(low - 0.5), static_cast<double>(lowest));
  const double to = std::min(std::ceil(high - 0.5) - 1, static_cast<double>(highest));
  // The negated test also rejects a NaN end, because NaN passes through std::max and std::min and
  // makes the comparison false.
  if (!(from <= to)) return false;
  first = static_cast<int32_t>(from);
  last = static_cast<int32_t>(to);
  return true;
}

// Shared by the RGB strip path and the rows path: the image, its placement map and the clipped
// pixel rectangle, with the form left for the caller to set.
Strip_Recipe image_area(const Placed_Image& placed, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        const double (&map)[9]) {
  Strip_Recipe recipe;
  recipe.image = placed.image;
  std::copy(std::begin(map), std::end(map), std::begin(recipe.map));
  recipe.x0 = x0;
  recipe.y0 = y0;
  recipe.x1 = x1;
  recipe.y1 = y1;
  return recipe;
}

}  // namespace

Renderer_Front_End::Renderer_Front_End(ZR_Renderer_Data& device, double dpi, const Window& page)
    : m_device(device), m_dpi(dpi) {
  // The page's pixel rows j from 0 are renderer rows from 1 (row 0 would lie below the page, on
  // the page image's row that is never printed).
  const int32_t extra = page.bounds_in_pixels ? 1 : 0;
  // Counted in int64_t so that width + extra cannot overflow before being narrowed. Example: a
  // page 1000 x 800 whose bounds are not pixels gives columns 0 to 999 and rows 1 to 800.
  int64_t last_column = int64_t{page.width} + extra - 1;
  int64_t top = int64_t{page.height} + extra;
  const ZR_Renderer_Options& options = device.get_current_renderer_options();
  if (const auto& size = options.window_size()) {
    last_column = std::min<int64_t>(last_column, size->x);
    top = std::min<int64_t>(top, size->y);
  }
  m_pixels = {0, 1, static_cast<int32_t>(last_column), static_cast<int32_t>(top)};
  // With no colour system in the options, 1 is used, which draw_rows treats as the RGB rows
  // action.
  m_color_system = options.color_system().value_or(1);
  m_bitonal_format = options.bitonal_format();
  // The palette comes from the current options first, then the requested options, and only then
  // the built-in layout.
  if (options.palette()) {
    m_palette = *options.palette();
  } else if (device.get_requested_renderer_options().palette()) {
    m_palette = *device.get_requested_renderer_options().palette();
  } else {
    m_palette = standard_palette();
  }
}

void Renderer_Front_End::draw_page(const Page& page) {
  // Clips are cached by pointer, so the cache is emptied each page; otherwise a new Clip at a
  // reused address would pick up a stale contour set.
  m_clips.clear();
  if (const auto clear =
          m_device.enabled_action<ZR_Clear_Action>(zr_action::clear_drawing_buffer)) {
    const ZR_Rendition rendition;
    clear(&m_device, &rendition);
  }
  const size_t total = page.items.size();
  // The runs of the items ahead are found on a second processor while the device draws.
  std::optional<Spans_Ahead> ahead;
  // Worth a second thread only at 64 items or more, when Spans_Ahead::worthwhile agrees; `always`
  // skips both tests.
  if (m_spans_ahead == Spans_Ahead_Use::always || (m_spans_ahead == Spans_Ahead_Use::when_it_pays &&
                                                   total >= 64 && Spans_Ahead::worthwhile())) {
    ahead.emplace(page.items,
                  [this](const Item& item, bool start, Shape_Spans& spans, corra::Span_Sink& sink) {
                    if (start) start_runs(item, spans);
                    return spans.next(sink, band_work);
                  });
  }
  // Declared after `ahead`, so it is destroyed first: m_ahead is nulled, even when an exception
  // leaves, before the Spans_Ahead it points at is destroyed.
  struct Ahead_Scope {
    Spans_Ahead*& ahead;
    ~Ahead_Scope() { ahead = nullptr; }
  } scope{m_ahead};
  m_ahead = ahead ? &*ahead : nullptr;
  // Example: 250 items give step 2, so the hook is told after items 2, 4, … 250; below 100 items,
  // step 1 tells it after every item.
  const size_t step = std::max<size_t>(1, total / 100);
  if (m_progress_hook) m_progress_hook(0, total);
  // Reset per page, since cancelled() stops asking the query once it has said yes.
  m_cancelled = false;
  for (size_t k = 0; k < total; ++k) {
    m_item_index = k;
    draw_item(page.items[k]);
    // draw_spans may have seen the cancellation between bands; the loop stops before the next
    // item.
    if (m_cancelled) break;
    if ((k + 1) % step != 0 && k + 1 != total) continue;
    if (m_progress_hook) m_progress_hook(k + 1, total);
    if (cancelled()) break;
  }
}

bool Renderer_Front_End::cancelled() {
  // Sticky: once set, the query is not asked again until draw_page resets the flag.
  if (!m_cancelled && m_cancel_query) m_cancelled = m_cancel_query();
  return m_cancelled;
}

void Renderer_Front_End::start_runs(const Item& item, Shape_Spans& spans) const {
  if (const auto* stroke = std::get_if<Stroke>(&item.shape)) {
    const std::vector<Device_Point> points = to_renderer(stroke->points);
    spans.start_stroke(points, stroke->closed, device_units(stroke->pen.weight_mm), stroke->pen.cap,
                       stroke->pen.join, m_pixels);
  } else if (const auto* fill = std::get_if<Fill>(&item.shape)) {
    const std::vector<Device_Point> points = to_renderer(fill->points);
    spans.start_fill(points, m_pixels);
  } else {
    // Clearing leaves Shape_Spans with no kind, so its next() yields nothing for dots and images.
    spans.clear();
  }
}

void Renderer_Front_End::draw_item(const Item& item) {
  ZR_Rendition rendition;
  // The contour set is null when the item has no clip.
  rendition.set_contour_set(contour_set(item.clip));
  std::visit(
      [&](const auto& shape) {
        using Shape = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<Shape, Stroke>) {
          draw_stroke(item, shape, rendition);
        } else if constexpr (std::is_same_v<Shape, Fill>) {
          draw_fill(item, shape, rendition);
        } else if constexpr (std::is_same_v<Shape, Dot>) {
          draw_dot(shape, rendition);
        } else {
          // Placed images, as the remaining alternative of the shape variant.
          draw_image(shape, rendition);
        }
      },
      item.shape);
}

uint8_t Renderer_Front_End::nearest_index(uint32_t rgb) const {
  // Squared RGB distance over every palette entry, ignoring the alpha byte; on a tie the lower
  // index wins because the test is strict. Example: 0xFFFFFF with the standard palette picks entry
  // 0.
  int best = 0;
  int64_t best_distance = -1;
  for (int k = 0; k < ZR_Palette::size; ++k) {
    const uint32_t entry = m_palette.get_entry(k);
    const int64_t dr = int64_t{(entry >> 16) & 0xFF} - ((rgb >> 16) & 0xFF);
    const int64_t dg = int64_t{(entry >> 8) & 0xFF} - ((rgb >> 8) & 0xFF);
    const int64_t db = int64_t{entry & 0xFF} - (rgb & 0xFF);
    const int64_t distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = k;
      best_distance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

void Renderer_Front_End::set_colour(ZR_Rendition& rendition, const Colour& colour) const {
  if (colour.indexed) {
    rendition.set_palette_index(colour.index);
    // The palette entry's alpha byte is masked off, so the colour is RGB only, as it is in the
    // other branch.
    rendition.set_color(m_palette.get_entry(colour.index) & 0x00FFFFFFu);
  } else {
    const uint32_t rgb = uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
    rendition.set_color(rgb);
    rendition.set_palette_index(nearest_index(rgb));
  }
}

ZR_Smart_Pointer<ZR_Contour_Set_Data> Renderer_Front_End::contour_set(
    const std::shared_ptr<const Clip>& clip) {
  // An unclipped item gets no contour set and no Clip_Rows entry.
  if (!clip) return nullptr;
  auto found = m_clips.find(clip.get());
  if (found != m_clips.end()) return found->second.set;
  // Host objects give null when they cannot be allocated.
  ZR_Smart_Pointer<ZR_Contour_Set_Data> set(new ZR_Contour_Set_Data);
  // The contour set is built from renderer coordinates narrowed to float.
  if (!set) throw std::bad_alloc();
  for (const auto& contour : clip->contours) {
    std::vector<ZR_DCI_Float_Point> points;
    points.reserve(contour.size());
    for (const Point_mm& p : contour) {
      const Device_Point at = renderer_point(p);
      points.push_back({static_cast<float>(at.x), static_cast<float>(at.y), 0.0F});
    }
    set->add_contour(points);
  }
  // The clip's runs, limited to the window's rows, are kept beside the set so that draw_spans can
  // cut each item's runs without building them again.
  auto rows = std::make_unique<corra::Clip_Rows>(*set, m_pixels.y_min, m_pixels.y_max);
  m_clips.emplace(clip.get(), Clip_Entry{set, std::move(rows)});
  return set;
}

std::vector<Device_Point> Renderer_Front_End::to_renderer(
    const std::vector<Point_mm>& points) const {
  std::vector<Device_Point> result;
  result.reserve(points.size());
  for (const Point_mm& p : points) result.push_back(renderer_point(p));
  return result;
}

void Renderer_Front_End::draw_spans(const Item& item, const ZR_Rendition& rendition) {
  corra::Device_Rows rows(&m_device, &rendition);
  if (!rows.can_draw()) return;  // what was found ahead of the item is passed over
  // Band by band; a long item asks between its bands whether the plot was cancelled.
  const auto give = [&](corra::Span_Sink& sink) {
    // Without a worker, runs are found here one band at a time; a cancellation between bands
    // leaves m_spans half done, and the next start_runs clears it.
    if (m_ahead == nullptr) {
      start_runs(item, m_spans);
      while (m_spans.next(sink, band_work)) {
        if (cancelled()) return;
      }
      return;
    }
    // Parts of this item's runs arrive until the worker reports no more.
    for (;;) {
      const Spans_Ahead::Part part = m_ahead->runs(m_item_index);
      for (const Span_Run& run : part.runs) sink.span(run.y, run.first, run.last);
      if (!part.more || cancelled()) return;
    }
  };
  // The map lookup finds the entry contour_set made for this clip when the rendition was built.
  const auto found = item.clip ? m_clips.find(item.clip.get()) : m_clips.end();
  if (found != m_clips.end()) {
    corra::Clipped_Spans clipped(*found->second.set, *found->second.rows, rows);
    give(clipped);
  } else {
    give(rows);
  }
  // Pushes out any rows still held by the sink before the rendition goes away.
  rows.flush();
}

void Renderer_Front_End::draw_stroke(const Item& item, const Stroke& stroke,
                                     ZR_Rendition& rendition) {
  set_colour(rendition, stroke.pen.colour);
  // The weight is handed over in millimetres, not device units.
  rendition.set_weight(static_cast<float>(stroke.pen.weight_mm));
  draw_spans(item, rendition);
}

void Renderer_Front_End::draw_fill(const Item& item, const Fill& fill, ZR_Rendition& rendition) {
  set_colour(rendition, fill.colour);
  draw_spans(item, rendition);
}

void Renderer_Front_End::draw_dot(const Dot& dot, ZR_Rendition& rendition) {
  set_colour(rendition, dot.colour);
  // The pixel the point lies in.
  const double x = std::floor(device_units(dot.at.x));
  // Example: a dot at device units (10.7, 3.2) lands in page pixel (10, 3), named (10, 4) in
  // renderer coordinates.
  const double y = std::floor(device_units(dot.at.y)) + 1;
  // A point off the window, or a NaN coordinate, draws nothing.
  if (!(x >= m_pixels.x_min && x <= m_pixels.x_max && y >= m_pixels.y_min && y <= m_pixels.y_max)) {
    return;
  }
  const ZR_DCI_Point point{static_cast<int32_t>(x), static_cast<int32_t>(y), 0};
  if (const auto action = m_device.enabled_action<ZR_DCI_Dot_Action>(zr_action::dci_dot)) {
    action(&m_device, &rendition, &point, nullptr);
  }
}

void Renderer_Front_End::draw_image(const Placed_Image& placed, ZR_Rendition& rendition) {
  set_colour(rendition, Colour{});
  // The image's rectangle where the map and the sources find the pixel named (x, y) at
  // (x + 0.5, y + 0.5): in page units moved up by the one row between a page row's number and
  // the renderer row that names it.
  const double left = device_units(placed.lower_left.x);
  const double bottom = device_units(placed.lower_left.y) + 1;
  const double right = device_units(placed.lower_left.x + placed.width_mm);
  const double top = device_units(placed.lower_left.y + placed.height_mm) + 1;
  // An image with no pixel centre inside the window draws nothing.
  int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (!pixel_range(left, right, m_pixels.x_min, m_pixels.x_max, x0, x1) ||
      !pixel_range(bottom, top, m_pixels.y_min, m_pixels.y_max, y0, y1)) {
    return;
  }
  const Png_Image& image = *placed.image;
  double map[9];
  // The map is built from the unclipped rectangle, so clipping to the window does not move the
  // image.
  Host_Image_Source::placement_map(left, top, right, bottom, image.width, image.height, map);
  if (placed.as_rows) {
    draw_rows(placed, rendition, x0, y0, x1, y1, map);
    return;
  }
  if (image.kind == Png_Image::Kind::rgb) {
    draw_rgb_strips(placed, rendition, x0, y0, x1, y1, map);
    return;
  }
  // The 8-bit path: the device pulls pixels from this source, whose record stays valid until the
  // end of the function.
  Host_Image_Source source(placed.image, x0, y0, x1, y1, map);
  if (m_source_hook != nullptr) m_source_hook(source, m_source_context);
  ZR_Image_Data data;
  data.source = &source.record();
  // Inclusive pixel range, so x0 = 2 and x1 = 4 give a width of 3.
  data.height = y1 - y0 + 1;
  data.bits_per_pixel = 8;
  data.width = x1 - x0 + 1;
  const ZR_Shared_Image shared(&data);
  if (placed.float_point) {
    // The corner is the top-left pixel (x0, y1); the float action gets it half a pixel further
    // along each axis.
    const ZR_DCI_Float_Point corner{static_cast<float>(x0 + 0.5), static_cast<float>(y1 + 0.5),
                                    0.0F};
    if (const auto action =
            m_device.enabled_action<ZR_DCI_Image_Float_Action>(zr_action::dci_image_float)) {
      action(&m_device, &rendition, &corner, &shared);
    }
  } else {
    const ZR_DCI_Point corner{x0, y1, 0};
    if (const auto action =
            m_device.enabled_action<ZR_DCI_Image_Int_Action>(zr_action::dci_image_int)) {
      action(&m_device, &rendition, &corner, &shared);
    }
  }
}

void Renderer_Front_End::draw_rgb_strips(const Placed_Image& placed, ZR_Rendition& rendition,
                                         int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                         const double (&map)[9]) {
  // Each strip's calls are all handed over before the producer is asked for the next strip.
  Strip_Recipe recipe = image_area(placed, x0, y0, x1, y1, map);
  recipe.form = Strip_Recipe::Form::rgb;
  Image_Strip_Producer producer(std::move(recipe));
  while (const Ready_Strip* strip = producer.next()) {
    for (const Strip_Call& call : strip->calls) {
      ZR_Image_Data data;
      data.height = call.top - call.bottom + 1;
      data.bits_per_pixel = 32;
      data.width = call.right - call.left + 1;
      data.stride = static_cast<int32_t>(call.stride);
      data.pixels = strip->bytes.data() + call.offset;
      const ZR_Shared_Image shared(&data);
      if (placed.float_point) {
        const ZR_DCI_Float_Point corner{static_cast<float>(call.left + 0.5),
                                        static_cast<float>(call.top + 0.5), 0.0F};
        if (const auto action =
                m_device.enabled_action<ZR_DCI_Image_Float_Action>(zr_action::dci_image_float)) {
          action(&m_device, &rendition, &corner, &shared);
        }
      } else {
        const ZR_DCI_Point corner{call.left, call.top, 0};
        if (const auto action =
                m_device.enabled_action<ZR_DCI_Image_Int_Action>(zr_action::dci_image_int)) {
          action(&m_device, &rendition, &corner, &shared);
        }
      }
    }
  }
}

void Renderer_Front_End::draw_rows(const Placed_Image& placed, ZR_Rendition& rendition, int32_t x0,
                                   int32_t y0, int32_t x1, int32_t y1, const double (&map)[9]) {
  // The three actions are looked up once per image; a colour system with no enabled action, or any
  // value but 0, 1 or 2, draws none of the rows.
  const auto rgb = m_device.enabled_action<ZR_DCI_Rows_Action>(zr_action::rgb32_rows);
  const auto index8 = m_device.enabled_action<ZR_DCI_Rows_Action>(zr_action::index8_rows);
  const auto bitonal = m_device.enabled_action<ZR_DCI_Bitonal_Rows_Action>(zr_action::bitonal_rows);
  Strip_Recipe recipe = image_area(placed, x0, y0, x1, y1, map);
  recipe.form = Strip_Recipe::Form::rows;
  recipe.color_system = m_color_system;
  recipe.bitonal_format = m_bitonal_format;
  // The producer is given the clip and a nearest-index function so that it can leave out clipped
  // pixels and convert colours itself.
  recipe.clip = rendition.get_contour_set().get();
  recipe.nearest_index = [this](uint32_t colour) { return nearest_index(colour); };
  Image_Strip_Producer producer(std::move(recipe));
  // Hands rows to the action of the page's colour system, top row first.
  while (const Ready_Strip* strip = producer.next()) {
    for (const Strip_Call& call : strip->calls) {
      const ZR_DCI_Point first{call.left, call.top, 0};
      const ZR_DCI_Point second{call.right, call.bottom, 0};
      const auto bytes = static_cast<int32_t>(call.stride);
      const uint8_t* rows = strip->bytes.data() + call.offset;
      // first is the run's top-left corner and second its bottom-right, matching the top-row-first
      // order of the bytes.
      if (m_color_system == 1 && rgb != nullptr) {
        rgb(&m_device, &rendition, &first, &second, bytes, rows);
      } else if (m_color_system == 0 && index8 != nullptr) {
        index8(&m_device, &rendition, &first, &second, bytes, rows);
      } else if (m_color_system == 2 && bitonal != nullptr) {
        bitonal(&m_device, &rendition, &first, &second, bytes, rows, m_bitonal_format);
      }
    }
  }
}

}  // namespace lindram::host
