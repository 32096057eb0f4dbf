#include "host/renderer_front_end.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/corra/zd_polygon_fill.h"
#include "platform/corra/zr_bitonal_format.h"
#include "platform/corra/zr_color_cube.h"
#include "platform/corra/zr_renderer_actions.h"
#include "platform/corra/zr_renderer_data.h"
#include "platform/corra/zr_shared_image.h"

namespace lindram::host {
namespace {

constexpr size_t max_strip_bytes = size_t{512} << 10;

// R, G, B from the lowest byte (pack_rgba) to the renderer's colour, blue in the low byte.
uint32_t renderer_colour(uint32_t rgba) {
  return (rgba & 0xFFu) << 16 | (rgba & 0xFF00u) | ((rgba >> 16) & 0xFFu);
}

bool opaque(uint32_t rgba) { return (rgba >> 24) >= opaque_alpha; }

// The bitonal page's black: the device's rule for every colour it is given.
bool black(uint32_t rgba) { return (rgba & 0x00FFFFFFu) == 0; }

// The palette an indexed device builds on white: entry 0 white, the 6 x 6 x 6 cube from entry 1,
// a grey ramp from entry 217.
ZR_Palette standard_palette() {
  ZR_Palette palette;
  palette.set_entry(0, 0xFFFFFFFFu);
  ZR_Color_Cube cube({2, 2, 2}, 1.0F, 0);
  cube.set_dimensions(6, 6, 6);
  cube.set_first_index(1);
  palette.install(cube);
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
  const double from = std::max(std::ceil(low - 0.5), static_cast<double>(lowest));
  const double to = std::min(std::ceil(high - 0.5) - 1, static_cast<double>(highest));
  if (!(from <= to)) return false;
  first = static_cast<int32_t>(from);
  last = static_cast<int32_t>(to);
  return true;
}

}  // namespace

Renderer_Front_End::Renderer_Front_End(ZR_Renderer_Data& device, double dpi, const Window& page)
    : m_device(device), m_dpi(dpi) {
  // The page's pixel rows j from 0 are renderer rows from 1 (row 0 would lie below the page, on
  // the page image's row that is never printed).
  const int32_t extra = page.bounds_in_pixels ? 1 : 0;
  int64_t last_column = int64_t{page.width} + extra - 1;
  int64_t top = int64_t{page.height} + extra;
  const ZR_Renderer_Options& options = device.get_current_renderer_options();
  if (const auto& size = options.window_size()) {
    last_column = std::min<int64_t>(last_column, size->x);
    top = std::min<int64_t>(top, size->y);
  }
  m_pixels = {0, 1, static_cast<int32_t>(last_column), static_cast<int32_t>(top)};
  m_color_system = options.color_system().value_or(1);
  m_bitonal_format = options.bitonal_format();
  if (options.palette()) {
    m_palette = *options.palette();
  } else if (device.get_requested_renderer_options().palette()) {
    m_palette = *device.get_requested_renderer_options().palette();
  } else {
    m_palette = standard_palette();
  }
}

void Renderer_Front_End::draw_page(const Page& page) {
  m_clips.clear();
  if (const auto clear =
          m_device.enabled_action<ZR_Clear_Action>(zr_action::clear_drawing_buffer)) {
    const ZR_Rendition rendition;
    clear(&m_device, &rendition);
  }
  for (const Item& item : page.items) draw_item(item);
}

void Renderer_Front_End::draw_item(const Item& item) {
  ZR_Rendition rendition;
  rendition.set_contour_set(contour_set(item.clip));
  std::visit(
      [&](const auto& shape) {
        using Shape = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<Shape, Stroke>) {
          draw_stroke(shape, item.clip, rendition);
        } else if constexpr (std::is_same_v<Shape, Fill>) {
          draw_fill(shape, item.clip, rendition);
        } else if constexpr (std::is_same_v<Shape, Dot>) {
          draw_dot(shape, rendition);
        } else {
          draw_image(shape, rendition);
        }
      },
      item.shape);
}

uint8_t Renderer_Front_End::nearest_index(uint32_t rgb) const {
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
    rendition.set_color(m_palette.get_entry(colour.index) & 0x00FFFFFFu);
  } else {
    const uint32_t rgb = uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
    rendition.set_color(rgb);
    rendition.set_palette_index(nearest_index(rgb));
  }
}

ZR_Smart_Pointer<ZR_Contour_Set_Data> Renderer_Front_End::contour_set(
    const std::shared_ptr<const Clip>& clip) {
  if (!clip) return nullptr;
  auto found = m_clips.find(clip.get());
  if (found != m_clips.end()) return found->second.set;
  // Host objects give null when they cannot be allocated.
  ZR_Smart_Pointer<ZR_Contour_Set_Data> set(new ZR_Contour_Set_Data);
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

template <class Spans>
void Renderer_Front_End::draw_spans(const ZR_Rendition& rendition,
                                    const std::shared_ptr<const Clip>& clip, Spans&& spans) {
  corra::Device_Rows rows(&m_device, &rendition);
  if (!rows.can_draw()) return;
  const auto found = clip ? m_clips.find(clip.get()) : m_clips.end();
  if (found != m_clips.end()) {
    corra::Clipped_Spans clipped(*found->second.set, *found->second.rows, rows);
    spans(clipped);
  } else {
    spans(rows);
  }
  rows.flush();
}

void Renderer_Front_End::draw_stroke(const Stroke& stroke, const std::shared_ptr<const Clip>& clip,
                                     ZR_Rendition& rendition) {
  set_colour(rendition, stroke.pen.colour);
  rendition.set_weight(static_cast<float>(stroke.pen.weight_mm));
  const std::vector<Device_Point> points = to_renderer(stroke.points);
  draw_spans(rendition, clip, [&](corra::Span_Sink& sink) {
    m_spans.stroke(points, stroke.closed, device_units(stroke.pen.weight_mm), stroke.pen.cap,
                   stroke.pen.join, m_pixels, sink);
  });
}

void Renderer_Front_End::draw_fill(const Fill& fill, const std::shared_ptr<const Clip>& clip,
                                   ZR_Rendition& rendition) {
  set_colour(rendition, fill.colour);
  const std::vector<Device_Point> points = to_renderer(fill.points);
  draw_spans(rendition, clip,
             [&](corra::Span_Sink& sink) { m_spans.fill(points, m_pixels, sink); });
}

void Renderer_Front_End::draw_dot(const Dot& dot, ZR_Rendition& rendition) {
  set_colour(rendition, dot.colour);
  // The pixel the point lies in.
  const double x = std::floor(device_units(dot.at.x));
  const double y = std::floor(device_units(dot.at.y)) + 1;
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
  int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (!pixel_range(left, right, m_pixels.x_min, m_pixels.x_max, x0, x1) ||
      !pixel_range(bottom, top, m_pixels.y_min, m_pixels.y_max, y0, y1)) {
    return;
  }
  const Png_Image& image = *placed.image;
  double map[9];
  Host_Image_Source::placement_map(left, top, right, bottom, image.width, image.height, map);
  if (placed.as_rows) {
    draw_rows(placed, rendition, x0, y0, x1, y1, map);
    return;
  }
  if (image.kind == Png_Image::Kind::rgb) {
    draw_rgb_strips(placed, rendition, x0, y0, x1, y1, map);
    return;
  }
  Host_Image_Source source(placed.image, x0, y0, x1, y1, map);
  if (m_source_hook != nullptr) m_source_hook(source, m_source_context);
  ZR_Image_Data data;
  data.source = &source.record();
  data.height = y1 - y0 + 1;
  data.bits_per_pixel = 8;
  data.width = x1 - x0 + 1;
  const ZR_Shared_Image shared(&data);
  if (placed.float_point) {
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
  const auto width = static_cast<size_t>(x1 - x0 + 1);
  const int32_t strip_rows =
      static_cast<int32_t>(std::max<size_t>(1, max_strip_bytes / (4 * width)));
  std::vector<uint8_t> pixels;
  const Row_Sampler sampler(*placed.image, map, x0, x1 - x0 + 1);
  std::vector<uint32_t> colours(width);
  for (int32_t top = y1; top >= y0; top -= strip_rows) {
    const int32_t rows = std::min(strip_rows, top - y0 + 1);
    pixels.resize(4 * width * static_cast<size_t>(rows));
    int64_t previous_image_row = -2;
    for (int32_t j = 0; j < rows; ++j) {
      uint8_t* row = pixels.data() + 4 * width * static_cast<size_t>(j);
      // Device rows that show the same image row are alike (the device clips them itself).
      const int64_t image_row = sampler.image_row(top - j);
      if (j > 0 && image_row != -2 && image_row == previous_image_row) {
        std::memcpy(row, row - 4 * width, 4 * width);
        continue;
      }
      previous_image_row = image_row;
      sampler.row(top - j, colours.data());
      for (size_t i = 0; i < width; ++i) {
        const uint32_t c = colours[i];
        // Blue, green, red, alpha; alpha 0 leaves the page alone.
        const uint32_t value =
            (opaque(c) ? 0xFF000000u : 0u) | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
        std::memcpy(row + 4 * i, &value, 4);
      }
    }
    ZR_Image_Data data;
    data.height = rows;
    data.bits_per_pixel = 32;
    data.width = static_cast<int32_t>(width);
    data.stride = static_cast<int32_t>(4 * width);
    data.pixels = pixels.data();
    const ZR_Shared_Image shared(&data);
    if (placed.float_point) {
      const ZR_DCI_Float_Point corner{static_cast<float>(x0 + 0.5), static_cast<float>(top + 0.5),
                                      0.0F};
      if (const auto action =
              m_device.enabled_action<ZR_DCI_Image_Float_Action>(zr_action::dci_image_float)) {
        action(&m_device, &rendition, &corner, &shared);
      }
    } else {
      const ZR_DCI_Point corner{x0, top, 0};
      if (const auto action =
              m_device.enabled_action<ZR_DCI_Image_Int_Action>(zr_action::dci_image_int)) {
        action(&m_device, &rendition, &corner, &shared);
      }
    }
  }
}

void Renderer_Front_End::draw_rows(const Placed_Image& placed, ZR_Rendition& rendition, int32_t x0,
                                   int32_t y0, int32_t x1, int32_t y1, const double (&map)[9]) {
  const auto rgb = m_device.enabled_action<ZR_DCI_Rows_Action>(zr_action::rgb32_rows);
  const auto index8 = m_device.enabled_action<ZR_DCI_Rows_Action>(zr_action::index8_rows);
  const auto bitonal = m_device.enabled_action<ZR_DCI_Bitonal_Rows_Action>(zr_action::bitonal_rows);
  const int32_t width = x1 - x0 + 1;
  const auto bytes_for = [this](int32_t pixels) -> size_t {
    const auto n = static_cast<size_t>(pixels);
    return m_color_system == 1 ? 4 * n : m_color_system == 2 ? (n + 7) / 8 : n;
  };
  const size_t row_bytes = bytes_for(width);
  const auto strip_rows = static_cast<int32_t>(std::max<size_t>(1, max_strip_bytes / row_bytes));
  const ZR_Contour_Set_Data* clip = rendition.get_contour_set().get();
  const Row_Sampler sampler(*placed.image, map, x0, width);
  std::vector<uint32_t> colours(static_cast<size_t>(width));
  std::vector<uint8_t> strip;
  std::vector<uint8_t> run;
  std::map<uint32_t, uint8_t> indexes;
  // Hands rows to the action of the page's colour system, top row first.
  const auto send = [&](int32_t left, int32_t top, int32_t right, int32_t bottom, size_t stride,
                        const uint8_t* rows) {
    const ZR_DCI_Point first{left, top, 0};
    const ZR_DCI_Point second{right, bottom, 0};
    const auto bytes = static_cast<int32_t>(stride);
    if (m_color_system == 1 && rgb != nullptr) {
      rgb(&m_device, &rendition, &first, &second, bytes, rows);
    } else if (m_color_system == 0 && index8 != nullptr) {
      index8(&m_device, &rendition, &first, &second, bytes, rows);
    } else if (m_color_system == 2 && bitonal != nullptr) {
      bitonal(&m_device, &rendition, &first, &second, bytes, rows, m_bitonal_format);
    }
  };
  // Pixels first to last of the row's colours in the page's format, from `out` on.
  const auto convert = [&](int32_t first, int32_t last, uint8_t* out) {
    if (m_color_system == 1) {
      for (int32_t i = first; i <= last; ++i) {
        const uint32_t c = colours[static_cast<size_t>(i)];
        // Blue, green, red, fourth byte.
        const uint32_t value = 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
        std::memcpy(out + 4 * static_cast<size_t>(i - first), &value, 4);
      }
    } else if (m_color_system == 0) {
      for (int32_t i = first; i <= last; ++i) {
        const uint32_t key = colours[static_cast<size_t>(i)] & 0x00FFFFFFu;
        auto found = indexes.find(key);
        if (found == indexes.end()) {
          found = indexes.emplace(key, nearest_index(renderer_colour(key))).first;
        }
        out[i - first] = found->second;
      }
    } else {
      std::fill(out, out + bytes_for(last - first + 1), uint8_t{0});
      for (int32_t i = first; i <= last; ++i) {
        const bool is_black = black(colours[static_cast<size_t>(i)]);
        if (m_bitonal_format == ZR_BITONAL_SET_IS_COLOR ? !is_black : is_black) {
          const auto at = static_cast<size_t>(i - first);
          out[at >> 3] = static_cast<uint8_t>(out[at >> 3] | (0x80u >> (at & 7)));
        }
      }
    }
  };
  for (int32_t top = y1; top >= y0; top -= strip_rows) {
    const int32_t rows = std::min(strip_rows, top - y0 + 1);
    strip.resize(row_bytes * static_cast<size_t>(rows));
    // Rows without holes go together as one rectangle; a row with holes goes as its visible
    // runs, each repacked from its first pixel.
    int32_t block_top = top;
    int32_t block_rows = 0;
    const auto send_block = [&] {
      if (block_rows == 0) return;
      send(x0, block_top, x1, block_top - block_rows + 1, row_bytes,
           strip.data() + row_bytes * static_cast<size_t>(top - block_top));
      block_rows = 0;
    };
    int64_t previous_image_row = -2;
    bool previous_whole = false;
    for (int32_t j = 0; j < rows; ++j) {
      const int32_t y = top - j;
      // An image scaled up shows each of its rows on several device rows: without a clip a
      // whole row converts as the one before it.
      const int64_t image_row = sampler.image_row(y);
      if (clip == nullptr && j > 0 && previous_whole && image_row != -2 &&
          image_row == previous_image_row) {
        uint8_t* row = strip.data() + row_bytes * static_cast<size_t>(j);
        std::memcpy(row, row - row_bytes, row_bytes);
        ++block_rows;
        continue;
      }
      previous_image_row = image_row;
      sampler.row(y, colours.data());
      // Hidden pixels become alpha 0.
      bool whole = true;
      for (int32_t i = 0; i < width; ++i) {
        uint32_t& c = colours[static_cast<size_t>(i)];
        if (opaque(c) && (clip == nullptr || clip->point_inside({static_cast<float>(x0 + i),
                                                                 static_cast<float>(y), 0.0F}))) {
          continue;
        }
        c = 0;
        whole = false;
      }
      previous_whole = whole;
      if (whole) {
        convert(0, width - 1, strip.data() + row_bytes * static_cast<size_t>(j));
        if (block_rows == 0) block_top = y;
        ++block_rows;
        continue;
      }
      send_block();
      for (int32_t i = 0; i < width;) {
        if (!opaque(colours[static_cast<size_t>(i)])) {
          ++i;
          continue;
        }
        int32_t end = i;
        while (end < width && opaque(colours[static_cast<size_t>(end)])) ++end;
        run.resize(bytes_for(end - i));
        convert(i, end - 1, run.data());
        send(x0 + i, y, x0 + end - 1, y, run.size(), run.data());
        i = end;
      }
    }
    send_block();
  }
}

}  // namespace lindram::host
