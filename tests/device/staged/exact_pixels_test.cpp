// A sheet of shapes whose pixels are known exactly, drawn by the stand-in host's renderer front
// end through the staged driver's device at 360 and 720 dpi in each colour system, compared
// pixel by pixel with the answer worked out here from the pixel lattice alone:
//
//   page units are millimetres x dpi / 25.4 from the printable area's lower left corner; the
//   printed pixel in column c and row r (row 0 at the top) is the unit square [c, c + 1) x
//   [j, j + 1) with j = (printed rows) - 1 - r; a shape inks the pixels whose centres lie inside
//   it, a dot the pixel its point lies in (4 x 4 pixels around it above 600 dpi), an image the
//   pixels whose centres lie inside its rectangle, each in the colour of the image pixel under
//   its centre.
//
// Pixels whose centres lie within a hair of an outline are left out of the comparison: the rule
// for centres on an outline is the fill's own, tested with it.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/drawing_file.h"
#include "host/plot_page.h"
#include "host/renderer_front_end.h"
#include "tests/device/staged/drawing_page.h"
#include "tests/host/png_writer.h"

namespace lindram::test {
namespace {

using host::pack_rgba;

// Image pixels, R, G, B, A from the lowest byte; alpha 0 transparent.
constexpr uint32_t black = pack_rgba(0, 0, 0, 255);
constexpr uint32_t white = pack_rgba(255, 255, 255, 255);
constexpr uint32_t clear = 0;

// 5 x 3 pixels of black, white and transparent, top row first.
const uint32_t pattern[3][5] = {{black, white, black, clear, black},
                                {white, black, clear, black, white},
                                {black, black, white, black, clear}};

std::vector<uint8_t> palette_png() {
  std::vector<uint8_t> samples;
  for (const auto& row : pattern) {
    for (const uint32_t c : row) samples.push_back(c == black ? 0 : c == white ? 1 : 2);
  }
  return encode_png({.width = 5,
                     .height = 3,
                     .colour_type = PNG_COLOR_TYPE_PALETTE,
                     .bit_depth = 8,
                     .samples = samples,
                     .palette = {0, 0, 0, 255, 255, 255, 9, 9, 9},
                     .trns = {255, 255, 0},
                     .interlaced = false});
}

// An 8-bit PNG of `channels` samples a pixel (3: RGB, 4: RGBA), from colours packed as pack_rgba
// packs them.
template <typename Pixel_Of>
std::vector<uint8_t> truecolour_png(int32_t width, int32_t height, int channels,
                                    Pixel_Of pixel_of) {
  std::vector<uint8_t> samples;
  for (int32_t v = 0; v < height; ++v) {
    for (int32_t u = 0; u < width; ++u) {
      for (int k = 0; k < channels; ++k)
        samples.push_back(static_cast<uint8_t>(pixel_of(u, v) >> (8 * k)));
    }
  }
  return encode_png({.width = width,
                     .height = height,
                     .colour_type = channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                     .bit_depth = 8,
                     .samples = samples,
                     .palette = {},
                     .trns = {},
                     .interlaced = false});
}

std::vector<uint8_t> rgba_png() {
  return truecolour_png(5, 3, 4, [](int32_t u, int32_t v) { return pattern[v][u]; });
}

// The photograph's case: every pixel a colour of its own (none black or white), in an image of 7
// x 4 pixels shown larger than the device's pixels and one of 53 x 29 shown smaller than them at
// 360 dpi, so that nearest neighbour passes image pixels by, at scales that are not whole.
struct Photo {
  const char* file;
  int32_t width;
  int32_t height;
};
constexpr Photo photos[] = {{"photo.png", 7, 4}, {"fine.png", 53, 29}};

uint32_t photo_pixel(int32_t u, int32_t v) {
  return pack_rgba(static_cast<uint8_t>(10 + 4 * u), static_cast<uint8_t>(10 + 7 * v),
                   static_cast<uint8_t>(100 + (u * v) % 50), 255);
}
std::vector<uint8_t> photo_png(const Photo& photo) {
  return truecolour_png(photo.width, photo.height, 3, photo_pixel);
}

struct Point {
  double x;
  double y;
};

// What a pixel should be: not inked, inked, or too near an outline to say.
enum class Want : uint8_t { no, yes, undecided };

// How near (in pixels) an outline a centre may lie and still be compared.
constexpr double hair = 1e-3;

double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Inside a polygon by the even-odd rule (the sheet's polygons do not cross themselves); nullopt
// within a hair of an edge.
std::optional<bool> inside_polygon(Point p, const std::vector<Point>& polygon) {
  bool inside = false;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point a = polygon[i];
    const Point b = polygon[(i + 1) % polygon.size()];
    if (distance_to_segment(p, a, b) < hair) return std::nullopt;
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

Want want_of(std::optional<bool> inside) {
  return !inside ? Want::undecided : *inside ? Want::yes : Want::no;
}

// The sheet, written in millimetres, and the answer: a Want and, for the photograph, a colour,
// per printed pixel.
class Sheet {
 public:
  Sheet(double dpi, int32_t columns, int32_t rows, bool bitonal)
      : m_dpi(dpi),
        m_columns(columns),
        m_rows(rows),
        m_bitonal(bitonal),
        m_want(static_cast<size_t>(columns) * static_cast<size_t>(rows), Want::no) {}

  std::string text() const { return m_text.str(); }
  double width_mm() const { return m_columns * 25.4 / m_dpi; }
  double height_mm() const { return m_rows * 25.4 / m_dpi; }
  int32_t columns() const { return m_columns; }
  int32_t rows() const { return m_rows; }
  Want want(int32_t c, int32_t r) const { return m_want[index(c, r)]; }
  const std::map<std::pair<int32_t, int32_t>, uint32_t>& colours() const { return m_colours; }

  void command(const std::string& line) { m_text << line << '\n'; }

  // Fills and strokes: `inside` answers for a centre in page units.
  void shape(const std::string& line, double x0, double y0, double x1, double y1,
             const std::function<std::optional<bool>(Point)>& inside) {
    command(line);
    paint(x0, y0, x1, y1, [&](Point p) { return want_of(inside(p)); });
  }
  void fill(const std::vector<Point>& mm) {
    std::ostringstream line;
    line << "fill";
    std::vector<Point> units;
    for (const Point& p : mm) {
      line << ' ' << p.x << ' ' << p.y;
      units.push_back(to_units(p));
    }
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Point& p : units) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
      y1 = std::max(y1, p.y);
    }
    shape(line.str(), x0, y0, x1, y1, [units](Point p) { return inside_polygon(p, units); });
  }
  void line(Point a_mm, Point b_mm, double weight_mm, bool round) {
    std::ostringstream text;
    text << "cap " << (round ? "round" : "butt") << "\nweight " << weight_mm << "\nline " << a_mm.x
         << ' ' << a_mm.y << ' ' << b_mm.x << ' ' << b_mm.y;
    const Point a = to_units(a_mm);
    const Point b = to_units(b_mm);
    const double half = units(weight_mm) / 2;
    shape(text.str(), std::min(a.x, b.x) - half, std::min(a.y, b.y) - half,
          std::max(a.x, b.x) + half, std::max(a.y, b.y) + half,
          [=](Point p) -> std::optional<bool> {
            if (round) {
              const double d = distance_to_segment(p, a, b) - half;
              if (std::abs(d) < hair) return std::nullopt;
              return d < 0;
            }
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            const double along = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / length;
            const double across =
                std::abs((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / length;
            const double to_end = std::abs(along - length / 2) - length / 2;
            const double to_side = across - half;
            if (std::abs(to_end) < hair || std::abs(to_side) < hair) return std::nullopt;
            return to_end < 0 && to_side < 0;
          });
  }
  void dot(Point mm) {
    command("dot " + std::to_string(mm.x) + ' ' + std::to_string(mm.y));
    const Point u = to_units(mm);
    const auto c = static_cast<int32_t>(std::floor(u.x));
    const auto j = static_cast<int32_t>(std::floor(u.y));
    // Away from the page's edges the device's 4 x 4 dot reaches one pixel left and down and two
    // right and up.
    const int32_t low = m_dpi > 600 ? -1 : 0;
    const int32_t high = m_dpi > 600 ? 2 : 0;
    for (int32_t dj = low; dj <= high; ++dj) {
      for (int32_t dc = low; dc <= high; ++dc) set(c + dc, j + dj, Want::yes);
    }
  }
  // The pattern image at (x, y) mm, w x h mm, with the options given; `clip` keeps the pixels
  // whose centres it holds.
  void image(const std::string& file, double x, double y, double w, double h,
             const std::string& options,
             const std::function<std::optional<bool>(Point)>& clip = {}) {
    command("image " + file + ' ' + std::to_string(x) + ' ' + std::to_string(y) + ' ' +
            std::to_string(w) + ' ' + std::to_string(h) + ' ' + options);
    const Point low = to_units({x, y});
    const Point high = to_units({x + w, y + h});
    const auto found = std::find_if(std::begin(photos), std::end(photos),
                                    [&file](const Photo& p) { return file == p.file; });
    const bool photo = found != std::end(photos);
    const int32_t width = photo ? found->width : 5;
    const int32_t height = photo ? found->height : 3;
    paint(low.x, low.y, high.x, high.y, [&](Point p) {
      // The image pixel under the centre, nearest neighbour.
      const double u = (p.x - low.x) / (high.x - low.x) * width;
      const double v = (high.y - p.y) / (high.y - low.y) * height;
      const auto near_whole = [](double t) { return std::abs(t - std::round(t)) < 1e-6; };
      if (near_whole(u) || near_whole(v)) return Want::undecided;
      if (u < 0 || v < 0 || u >= width || v >= height) return Want::no;
      if (clip) {
        const std::optional<bool> kept = clip(p);
        if (!kept) return Want::undecided;
        if (!*kept) return Want::no;
      }
      const auto iu = static_cast<int32_t>(u);
      const auto iv = static_cast<int32_t>(v);
      if (photo) {
        m_colours[{static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)}] = photo_pixel(iu, iv);
        // Only black prints on a bitonal page.
        return m_bitonal ? Want::no : Want::yes;
      }
      return pattern[iv][iu] == black ? Want::yes : Want::no;
    });
  }

  Point to_units(Point mm) const { return {units(mm.x), units(mm.y)}; }
  double units(double mm) const { return mm * m_dpi / 25.4; }
  // Printed row of the page pixel row j.
  int32_t row_of(int32_t j) const { return m_rows - 1 - j; }

 private:
  size_t index(int32_t c, int32_t r) const {
    return static_cast<size_t>(r) * static_cast<size_t>(m_columns) + static_cast<size_t>(c);
  }
  void set(int32_t c, int32_t j, Want w) {
    if (c < 0 || c >= m_columns || j < 0 || j >= m_rows) return;
    Want& at = m_want[index(c, row_of(j))];
    // Shapes may overlap: inked by one is inked.
    if (at == Want::yes || w == Want::no) return;
    at = w;
  }
  // Each pixel whose centre lies in the box, answered by `want` from its centre.
  void paint(double x0, double y0, double x1, double y1, const std::function<Want(Point)>& want) {
    const auto from_c = static_cast<int32_t>(std::max(std::floor(x0) - 1, -1.0));
    const auto to_c =
        static_cast<int32_t>(std::min(std::ceil(x1) + 1, static_cast<double>(m_columns)));
    const auto from_j = static_cast<int32_t>(std::max(std::floor(y0) - 1, -1.0));
    const auto to_j =
        static_cast<int32_t>(std::min(std::ceil(y1) + 1, static_cast<double>(m_rows)));
    for (int32_t j = std::max(from_j, 0); j < to_j; ++j) {
      for (int32_t c = std::max(from_c, 0); c < to_c; ++c) {
        set(c, j, want({c + 0.5, j + 0.5}));
      }
    }
  }

  double m_dpi;
  int32_t m_columns;
  int32_t m_rows;
  bool m_bitonal;
  std::vector<Want> m_want;
  std::map<std::pair<int32_t, int32_t>, uint32_t> m_colours;  // by (c, j)
  std::ostringstream m_text;
};

// The sheet's items, on a page w x h mm; `sheet` learns the answer of each as it is written.
void write_sheet(Sheet& sheet) {
  const double w = sheet.width_mm();
  const double h = sheet.height_mm();
  sheet.command("lindram drawing 1\npage\ncolour 0 0 0");
  // Inside the page.
  sheet.fill({{10.13, 10.27}, {20.41, 10.27}, {20.41, 18.09}, {10.13, 18.09}});
  sheet.line({25.07, 10.31}, {45.23, 22.17}, 1.53, false);
  sheet.fill({{50.11, 10.07}, {70.33, 12.41}, {58.29, 25.13}});
  sheet.line({10.21, 30.37}, {30.43, 36.19}, 2.07, true);
  sheet.line({33.3, 24.1}, {33.3, 40.9}, 0.71, false);  // axis-aligned: one rectangle
  sheet.dot({40.05, 30.05});
  sheet.dot({44.31, 33.77});
  // A clip with a hole over a fill larger than it, and an image as rows under it.
  const std::vector<Point> outer{sheet.to_units({50.2, 30.3}), sheet.to_units({75.4, 30.3}),
                                 sheet.to_units({75.4, 50.6}), sheet.to_units({50.2, 50.6})};
  const std::vector<Point> hole{sheet.to_units({57.1, 37.2}), sheet.to_units({68.3, 37.2}),
                                sheet.to_units({62.7, 44.9})};
  const auto clipped = [outer, hole](Point p) -> std::optional<bool> {
    const auto in_outer = inside_polygon(p, outer);
    const auto in_hole = inside_polygon(p, hole);
    if (!in_outer || !in_hole) return std::nullopt;
    return *in_outer != *in_hole;
  };
  sheet.command("clip 50.2 30.3 75.4 30.3 75.4 50.6 50.2 50.6 / 57.1 37.2 68.3 37.2 62.7 44.9");
  const std::vector<Point> under{sheet.to_units({48.3, 28.1}), sheet.to_units({77.2, 29.4}),
                                 sheet.to_units({63.1, 44.3})};
  sheet.shape("fill 48.3 28.1 77.2 29.4 63.1 44.3", under[0].x, under[0].y, under[1].x, under[2].y,
              [&](Point p) -> std::optional<bool> {
                const auto in_fill = inside_polygon(p, under);
                const auto kept = clipped(p);
                if (!in_fill || !kept) return std::nullopt;
                return *in_fill && *kept;
              });
  sheet.image("rgba.png", 60.13, 45.27, 12.07, 9.11, "rows", clipped);
  sheet.command("clip none");
  // Across each corner and each edge of the page.
  sheet.fill({{-2, -2}, {4.1, -2}, {4.1, 3.9}, {-2, 3.9}});
  sheet.fill({{w - 4.3, -2}, {w + 2, -2}, {w + 2, 4.2}, {w - 4.3, 4.2}});
  sheet.line({-1, h - 2.2}, {3.3, h + 1}, 1.13, true);
  sheet.fill({{w - 5.1, h + 2}, {w + 2, h + 2}, {w + 2, h - 5.3}});
  sheet.line({-3, 20.3}, {6.1, 22.2}, 1.21, false);
  sheet.fill({{w - 3.2, 20.3}, {w + 1, 20.3}, {w + 1, 24.1}, {w - 3.2, 24.1}});
  sheet.line({44.1, h - 3.3}, {48.2, h + 2}, 2.03, false);
  sheet.line({60.2, -1}, {66.3, 3.1}, 1.41, true);
  // The pattern in each form the front end hands images over in, and across edges.
  sheet.image("pal.png", 12.11, 42.23, 6.13, 4.37, "");
  sheet.image("pal.png", 20.17, 42.23, 6.13, 4.37, "float");
  sheet.image("rgba.png", 28.19, 42.23, 6.13, 4.37, "");
  sheet.image("rgba.png", 36.29, 42.23, 6.13, 4.37, "rows");
  sheet.image("pal.png", 44.31, 42.23, 6.13, 4.37, "rows float");
  sheet.image("pal.png", 52.1, h - 2.1, 6.2, 4.3, "");
  sheet.image("rgba.png", w - 3.1, 30.2, 6.2, 4.3, "rows");
  sheet.image("rgba.png", 8.3, -2.3, 6.2, 4.3, "");
  // The photograph's case, in colour.
  sheet.image("photo.png", 10.37, 48.41, 14.29, 8.53, "rows");
  sheet.image("photo.png", 26.39, 48.41, 14.29, 8.53, "");
  sheet.image("fine.png", 2.13, 50.37, 3.07, 1.91, "rows");
  sheet.image("fine.png", 2.13, 53.29, 3.07, 1.91, "");
}

struct Setting {
  const char* name;
  int entry;
};

class Exact_Pixels : public ::testing::TestWithParam<Setting> {};

TEST_P(Exact_Pixels, EveryShapeInksExactlyThePixelsItCovers) {
  // A printable area of 80 x 60 mm.
  Drawing_Page page = Drawing_Page::on_medium(GetParam().entry, 3.1f, 83.1f, 5.2f, 65.2f);
  RASTER_Driver& device = page.device();
  const host::Window plotted = host::plot_page(page.staged().session().definition());
  // The device prints the band's columns and its raster's rows.
  ASSERT_EQ(device.m_band_width, plotted.width);
  ASSERT_EQ(device.m_raster_height, plotted.height);
  Sheet sheet(device.m_dpi, plotted.width, plotted.height, device.m_color_system == 2);
  write_sheet(sheet);

  const std::map<std::string, std::vector<uint8_t>> files{{"pal.png", palette_png()},
                                                          {"rgba.png", rgba_png()},
                                                          {"photo.png", photo_png(photos[0])},
                                                          {"fine.png", photo_png(photos[1])}};
  const host::Drawing drawing = host::parse_drawing(
      sheet.text(), "sheet.drw", [&files](const std::string& name, const host::Png_Limits& limits) {
        return std::make_shared<const host::Png_Image>(host::decode_png(files.at(name), limits));
      });
  host::Renderer_Front_End front_end(device, device.m_dpi, plotted);
  front_end.draw_page(drawing.pages[0]);

  int64_t compared = 0;
  int64_t wrong = 0;
  int64_t top_inked = 0;
  int64_t bottom_inked = 0;
  const bool rgb = device.m_color_system == 1;
  for (int32_t r = 0; r < sheet.rows(); ++r) {
    const std::vector<uint32_t> row = page.pixels(0, r, sheet.columns());
    for (int32_t c = 0; c < sheet.columns(); ++c) {
      const Want want = sheet.want(c, r);
      if (want == Want::undecided) continue;
      ++compared;
      // White prints as the untouched page does: on the RGB page it is stored as red, green and
      // blue 0 with its fourth byte.
      const uint32_t value = row[static_cast<size_t>(c)];
      const bool inked = rgb ? (value & 0x00FFFFFFu) != 0 : value != 0;
      if (inked && r == 0) ++top_inked;
      if (inked && r == sheet.rows() - 1) ++bottom_inked;
      if (inked != (want == Want::yes) && ++wrong <= 8) {
        ADD_FAILURE() << "column " << c << ", row " << r << (inked ? " inked" : " not inked");
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(compared, int64_t{sheet.rows()} * sheet.columns() * 99 / 100);
  // Shapes across the top and bottom edges ink the printed rows there.
  EXPECT_GT(top_inked, 10);
  EXPECT_GT(bottom_inked, 10);
  // The photograph's colours in place, as the RGB page stores them (red, green, blue, fourth
  // byte); none is black or white, which the page exchanges.
  if (rgb) {
    int64_t wrong_colours = 0;
    for (const auto& [at, colour] : sheet.colours()) {
      const uint32_t stored = page.pixel(at.first, sheet.row_of(at.second));
      if (stored != colour && ++wrong_colours <= 8) {
        ADD_FAILURE() << "photograph at column " << at.first << ", row " << sheet.row_of(at.second)
                      << ": " << std::hex << stored << " instead of " << colour;
      }
    }
    EXPECT_EQ(wrong_colours, 0);
    EXPECT_GT(sheet.colours().size(), 1000u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ResolutionsAndColourSystems, Exact_Pixels,
    ::testing::Values(Setting{"indexed_360", indexed_360}, Setting{"rgb_360", rgb_360},
                      Setting{"bitonal_360", bitonal_360}, Setting{"indexed_720", indexed_720},
                      Setting{"rgb_720", rgb_720}, Setting{"bitonal_720", bitonal_720}),
    [](const ::testing::TestParamInfo<Setting>& setting) {
      return std::string(setting.param.name);
    });

// Filled geometry reaches the page through the device's rows action, so the colour substitution
// applies to it: with draw-to-black every pixel drawn prints black.
TEST(ExactPixelsSubstitution, FilledGeometryIsSubstituted) {
  for (const int entry : {indexed_360, rgb_360}) {
    SCOPED_TRACE(entry);
    Drawing_Page page(entry);
    RASTER_Driver& device = page.device();
    device.m_change_color = 1;
    device.m_draw_to_black = 1;
    device.m_black_index = 217;
    const host::Drawing drawing = host::parse_drawing(
        "lindram drawing 1\npage\ncolour 200 0 0\nweight 0.5\npolyline 5 10 30 10 30 30\n"
        "colour 0 0 255\nfill 10 35 30 35 20 50\n",
        "sheet.drw", [](const std::string&, const host::Png_Limits&) { return nullptr; });
    host::Renderer_Front_End front_end(device, device.m_dpi,
                                       host::plot_page(page.staged().session().definition()));
    front_end.draw_page(drawing.pages[0]);
    const uint32_t black_value = device.m_color_system == 0 ? 217u : 0x00FFFFFFu;
    int64_t drawn = 0;
    const auto size = static_cast<int32_t>(60 * device.m_dpi / 25.4);
    for (int32_t y = 0; y <= size; ++y) {
      for (const uint32_t value : page.pixels(0, device.m_raster_height - y, size + 1)) {
        if (value == 0) continue;
        ++drawn;
        ASSERT_EQ(value & 0x00FFFFFFu, black_value) << "row " << y;
      }
    }
    EXPECT_GT(drawn, 5000);
  }
}

// Images: those the host's standard routine draws reach the page through the rows action and are
// substituted; 8-bit images come in bands and never are.
TEST(ExactPixelsSubstitution, OnlyImagesDrawnAsRowsAreSubstituted) {
  // 2 x 2 palette image: red, black / white, transparent; and 2 x 2 RGBA: blue, transparent /
  // black, white.
  const std::map<std::string, std::vector<uint8_t>> files{
      {"pal.png", encode_png({.width = 2,
                              .height = 2,
                              .colour_type = PNG_COLOR_TYPE_PALETTE,
                              .bit_depth = 8,
                              .samples = {0, 1, 2, 3},
                              .palette = {255, 0, 0, 0, 0, 0, 255, 255, 255, 0, 255, 0},
                              .trns = {255, 255, 255, 0},
                              .interlaced = false})},
      {"rgba.png",
       encode_png({.width = 2,
                   .height = 2,
                   .colour_type = PNG_COLOR_TYPE_RGBA,
                   .bit_depth = 8,
                   .samples = {0, 0, 255, 255, 9, 9, 9, 0, 0, 0, 0, 255, 255, 255, 255, 255},
                   .palette = {},
                   .trns = {},
                   .interlaced = false})}};
  for (const int entry : {indexed_360, rgb_360}) {
    SCOPED_TRACE(entry);
    Drawing_Page page(entry);
    RASTER_Driver& device = page.device();
    device.m_change_color = 1;
    device.m_draw_to_black = 1;
    device.m_black_index = 217;
    // Millimetres in multiples of 2.54 put the images on whole pixels at 360 dpi (36 pixels).
    const host::Drawing drawing = host::parse_drawing(
        "lindram drawing 1\npage\nimage rgba.png 2.54 38.1 5.08 5.08 rows\n"
        "image pal.png 2.54 30.48 5.08 2.54\nimage rgba.png 45.72 30.48 5.08 5.08\n",
        "sheet.drw", [&files](const std::string& name, const host::Png_Limits& limits) {
          return std::make_shared<const host::Png_Image>(host::decode_png(files.at(name), limits));
        });
    host::Renderer_Front_End front_end(device, device.m_dpi,
                                       host::plot_page(page.staged().session().definition()));
    front_end.draw_page(drawing.pages[0]);
    const bool indexed = device.m_color_system == 0;
    const uint32_t black_value = indexed ? 217u : 0x00FFFFFFu;
    // Page pixel (c, j) is printed in row m_raster_height - 1 - j.
    const auto at = [&](int32_t c, int32_t j) {
      return page.pixel(c, device.m_raster_height - 1 - j);
    };
    // The RGBA image's blue pixel (pixels 648 to 719, 432 to 503) and the rows image's.
    EXPECT_EQ(at(650, 500) & 0x00FFFFFFu, black_value);
    EXPECT_EQ(at(40, 608) & 0x00FFFFFFu, black_value);
    // The banded palette image's red pixel (pixels 36 to 107, 432 to 467) keeps its colour.
    if (indexed) {
      EXPECT_NE(at(40, 465), 217u);
      EXPECT_NE(at(40, 465), 0u);
    } else {
      EXPECT_EQ(at(40, 465), 0xFF0000FFu);
    }
  }
}

}  // namespace
}  // namespace lindram::test
