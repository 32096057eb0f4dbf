#include "host/renderer_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/drawing_file.h"
#include "platform/corra/zr_renderer_data.h"
#include "platform/corra/zr_shared_image.h"

namespace lindram::host {
namespace {

// What the front end handed to the device's actions.
struct Call {
  int action;
  uint32_t colour;
  uint8_t index;
  float weight;
  int32_t mode;
  bool clipped;
  std::vector<ZR_DCI_Point> points;
  ZR_DCI_Float_Point float_point{};
  int32_t bits = 0;   // of an image
  int32_t width = 0;  // of an image
  int32_t rows = 0;   // of an image or a rows call
  size_t bytes = 0;   // of rows handed over
};

std::vector<Call>& calls() {
  static std::vector<Call> recorded;
  return recorded;
}

Call started(int action, const ZR_Rendition* r) {
  return {action,
          r->get_color(),
          r->get_palette_index(),
          r->get_weight(),
          r->get_mode(),
          static_cast<bool>(r->get_contour_set()),
          {}};
}

void polytriangle(ZR_Renderer_Data*, const ZR_Rendition* r, int32_t count, const ZR_DCI_Point* p) {
  Call call = started(13, r);
  call.points.assign(p, p + count);
  calls().push_back(call);
}

void dot(ZR_Renderer_Data*, const ZR_Rendition* r, const ZR_DCI_Point* p, const uint32_t*) {
  Call call = started(87, r);
  call.points.push_back(*p);
  calls().push_back(call);
}

void image_int(ZR_Renderer_Data*, const ZR_Rendition* r, const ZR_DCI_Point* p,
               const ZR_Shared_Image* image) {
  Call call = started(91, r);
  call.points.push_back(*p);
  call.bits = image->get_image_data()->bits_per_pixel;
  call.rows = image->get_image_data()->height;
  call.width = image->get_image_data()->width;
  call.bytes =
      static_cast<size_t>(image->get_image_data()->stride) * static_cast<size_t>(call.rows);
  calls().push_back(call);
}

void image_float(ZR_Renderer_Data*, const ZR_Rendition* r, const ZR_DCI_Float_Point* p,
                 const ZR_Shared_Image* image) {
  Call call = started(89, r);
  call.float_point = *p;
  call.bits = image->get_image_data()->bits_per_pixel;
  call.rows = image->get_image_data()->height;
  call.width = image->get_image_data()->width;
  calls().push_back(call);
}

void rgb_rows(ZR_Renderer_Data*, const ZR_Rendition* r, const ZR_DCI_Point* first,
              const ZR_DCI_Point* second, int32_t bytes_per_row, const void*) {
  Call call = started(97, r);
  call.points = {*first, *second};
  call.rows = first->y - second->y + 1;
  call.bytes = static_cast<size_t>(bytes_per_row) * static_cast<size_t>(call.rows);
  calls().push_back(call);
}

// An RGB device of 1000 dpi whose window is 4000 x 3000 pixels, the page's size, unless it sets
// another or none.
constexpr Window page{4000, 3000};

class Recording_Device : public ZR_Renderer_Data {
 public:
  explicit Recording_Device(std::optional<ZR_Int_XY> window = ZR_Int_XY{page.width, page.height}) {
    m_current_options.set_color_system(1);
    if (window) m_current_options.set_window_size(*window);
    set_action(13, polytriangle);
    set_action(87, dot);
    set_action(89, image_float);
    set_action(91, image_int);
    set_action(97, rgb_rows);
    calls().clear();
  }
};

std::shared_ptr<const Png_Image> rgb_image(int32_t width, int32_t height) {
  auto image = std::make_shared<Png_Image>();
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height),
                       pack_rgba(1, 2, 3, 255));
  return image;
}

// The first page of a drawing whose images are RGB, wide.png 3000 x 2 pixels, any other 4 x 2.
Page parse(const char* text) {
  return parse_drawing(text, "t.drw",
                       [](const std::string& name, const Png_Limits&) {
                         return rgb_image(name == "wide.png" ? 3000 : 4, 2);
                       })
      .pages.at(0);
}

TEST(RendererFrontEnd, HandsEachItemToItsActionWithTheHostsRendition) {
  Recording_Device device;
  Renderer_Front_End front_end(device, 1000, page);
  front_end.draw_page(parse(R"(lindram drawing 1
page
weight 0.254
colour 1 2 3
line 25.4 25.4 50.8 25.4
clip 0 0 50 0 50 50
colour index 9
dot 2.54 2.54
dot -1 0
clip none
fill 0 0 10 0 10 10
image small.png 25.4 25.4 2.54 2.54
image small.png 25.4 25.4 2.54 2.54 float
)"));
  ASSERT_GE(calls().size(), 5u);
  // A 10 pixel line from x 1000 to 2000 on y 1000, round capped: rows of runs whose pixels'
  // centres (page units + 0.5, renderer y - 0.5) lie within 5 pixels of the segment.
  size_t at = 0;
  int32_t line_rows = 0;
  for (; at < calls().size() && calls()[at].action == 97 && !calls()[at].clipped; ++at) {
    const Call& line = calls()[at];
    line_rows += line.rows;
    EXPECT_EQ(line.colour, 0x010203u);
    EXPECT_FLOAT_EQ(line.weight, 0.254F);
    EXPECT_EQ(line.mode, 0);
    for (const ZR_DCI_Point& p : line.points) {
      EXPECT_TRUE(p.x >= 995 && p.x <= 2004 && p.y >= 996 && p.y <= 1005) << p.x << ", " << p.y;
    }
  }
  // Rows of equal runs go together: the caps' rows apart, the rest as rectangles.
  EXPECT_EQ(line_rows, 10);
  EXPECT_LT(at, 10u);
  ASSERT_LT(at, calls().size());
  // One dot, at the pixel its point lies in: the one left of the window is not handed over. It
  // is clipped, in palette colour 9.
  const Call& first_dot = calls()[at];
  EXPECT_EQ(first_dot.action, 87);
  EXPECT_EQ(first_dot.index, 9);
  EXPECT_TRUE(first_dot.clipped);
  EXPECT_EQ(first_dot.points[0].x, 100);
  EXPECT_EQ(first_dot.points[0].y, 101);
  // The fill, a right triangle over pixels 0 to 393 both ways (renderer rows 1 to 394): rows
  // from its tip, the one pixel whose centre (393.5, 393.5) lies on its left edge, down to its
  // base.
  size_t fill_end = at + 1;
  while (fill_end < calls().size() && calls()[fill_end].action == 97) ++fill_end;
  ASSERT_GT(fill_end, at + 2);
  const Call& tip = calls()[at + 1];
  const Call& base = calls()[fill_end - 1];
  EXPECT_FALSE(tip.clipped);
  EXPECT_EQ(tip.weight, 0.0F);
  EXPECT_EQ(tip.points[0].x, 393);
  EXPECT_EQ(tip.points[0].y, 394);
  EXPECT_EQ(tip.points[1].x, 393);
  EXPECT_EQ(base.points[0].x, 0);
  EXPECT_EQ(base.points[1].x, 393);
  EXPECT_EQ(base.points[1].y, 1);
  // The RGB image at the int point of its top left pixel, then at that pixel's centre: pixels
  // 1000 to 1099 both ways, their top row named by renderer y 1100.
  const Call& at_int = calls()[calls().size() - 2];
  const Call& at_float = calls().back();
  EXPECT_EQ(at_int.action, 91);
  EXPECT_EQ(at_int.bits, 32);
  EXPECT_EQ(at_int.rows, 100);
  EXPECT_EQ(at_int.points[0].x, 1000);
  EXPECT_EQ(at_int.points[0].y, 1100);
  EXPECT_EQ(at_float.action, 89);
  EXPECT_FLOAT_EQ(at_float.float_point.x, 1000.5F);
  EXPECT_FLOAT_EQ(at_float.float_point.y, 1100.5F);
}

// Draws the page with runs found in between and with runs found ahead on a second thread, checks
// that the device got the same calls in the same order both ways, and gives those calls.
std::vector<Call> drawn_both_ways(const Page& drawing, int dpi) {
  std::vector<std::vector<Call>> seen;
  for (const auto use :
       {Renderer_Front_End::Spans_Ahead_Use::never, Renderer_Front_End::Spans_Ahead_Use::always}) {
    Recording_Device device;
    Renderer_Front_End front_end(device, dpi, page);
    front_end.set_spans_ahead(use);
    front_end.draw_page(drawing);
    seen.push_back(calls());
  }
  if (seen[0].size() != seen[1].size()) {
    ADD_FAILURE() << seen[0].size() << " calls found in between, " << seen[1].size() << " ahead";
    return seen[0];
  }
  for (size_t k = 0; k < seen[0].size(); ++k) {
    const Call& a = seen[0][k];
    const Call& b = seen[1][k];
    bool same = a.action == b.action && a.colour == b.colour && a.clipped == b.clipped &&
                a.rows == b.rows && a.bytes == b.bytes && a.points.size() == b.points.size();
    for (size_t p = 0; same && p < a.points.size(); ++p) {
      same = a.points[p].x == b.points[p].x && a.points[p].y == b.points[p].y;
    }
    if (!same) {
      ADD_FAILURE() << "call " << k << " differs";
      break;
    }
  }
  return seen[0];
}

// Runs found ahead on a second thread reach the device as the same calls, in the same order, as
// runs found in between: a page of strokes of every cap and join, fills, clipped items and dots
// among them, long enough to take the kept batches round more than once.
TEST(RendererFrontEnd, RunsFoundAheadGiveTheDeviceTheSameCalls) {
  std::string text = "lindram drawing 1\npage\n";
  const char* caps[] = {"butt", "round", "square"};
  const char* joins[] = {"miter", "round", "bevel"};
  for (int k = 0; k < 1400; ++k) {
    const double x = (k * 37) % 90 + 0.3;
    const double y = (k * 53) % 70 + 0.7;
    text += "colour " + std::to_string(k % 7) + " 0 " + std::to_string(k % 3) + "\n";
    text += "weight " + std::to_string(0.05 * (k % 11)) + "\n";
    text += std::string("cap ") + caps[k % 3] + "\njoin " + joins[(k / 3) % 3] + "\n";
    if (k % 50 == 0) text += "clip 10 10 80 10 80 60 10 60 / 30 30 50 30 40 45\n";
    if (k % 50 == 25) text += "clip none\n";
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    switch (k % 5) {
      case 0: text += "line " + at + " " + std::to_string(x + 12.5) + " 3.3\n"; break;
      case 1: text += "polyline " + at + " 40.2 20.9 " + std::to_string(y) + " 5.1\n"; break;
      case 2: text += "polyline closed " + at + " 60.4 8.8 22.2 41.7\n"; break;
      case 3:
        text += "fill " + at + " " + std::to_string(x + 20.1) + " " + std::to_string(y + 2.2) +
                " 5.5 66.6 " + std::to_string(x + 9.3) + " " + std::to_string(y + 7.7) + "\n";
        break;
      default: text += "dot " + at + "\n"; break;
    }
  }
  const Page drawing = parse(text.c_str());
  // At 200 dpi, so that the shapes stay a few hundred rows tall.
  EXPECT_GT(drawn_both_ways(drawing, 200).size(), 2000u);
}

// A cancelled plot sends nothing of its page, so the page is drawn no further than the next time
// the front end asks: after the hundredth of the items at which the query first says yes.
TEST(RendererFrontEnd, ACancelStopsTheDrawingAtTheNextQuestion) {
  std::string text = "lindram drawing 1\npage\n";
  for (int k = 0; k < 1000; ++k) text += "dot " + std::to_string(k % 90) + " 5\n";
  const Page drawing = parse(text.c_str());
  for (const auto use :
       {Renderer_Front_End::Spans_Ahead_Use::never, Renderer_Front_End::Spans_Ahead_Use::always}) {
    Recording_Device device;
    Renderer_Front_End front_end(device, 200, page);
    front_end.set_spans_ahead(use);
    size_t told = 0;
    front_end.set_progress_hook([&told](size_t drawn, size_t) { told = drawn; });
    int asked = 0;
    front_end.set_cancel_query([&asked] { return ++asked == 3; });
    front_end.draw_page(drawing);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(told, 30u);
    size_t dots = 0;
    for (const Call& call : calls()) dots += call.action == 87 ? 1u : 0u;
    EXPECT_EQ(dots, 30u);
  }
}

// A long stroke is drawn a band of rows at a time, and the front end asks between the bands: a
// cancel during a polyline zigzagging over the page stops it within a band, long before the
// whole of it is drawn, and the item after it is not drawn. Drawn to the end, its runs found
// ahead, which come in parts, give the device the same calls as runs found in between.
TEST(RendererFrontEnd, ACancelDuringALongPolylineStopsItWithinABand) {
  std::string text = "lindram drawing 1\npage\nweight 0.1\npolyline";
  for (int k = 0; k < 1500; ++k) {
    text += (k % 2 == 0 ? " 5 " : " 95 ") + std::to_string(5 + (k * 37) % 66);
  }
  text += "\ndot 50 50\n";
  const Page drawing = parse(text.c_str());
  const auto rows_of = [](const std::vector<Call>& drawn) {
    size_t rows = 0;
    for (const Call& call : drawn) rows += call.action == 97 ? static_cast<size_t>(call.rows) : 0;
    return rows;
  };
  const std::vector<Call> whole = drawn_both_ways(drawing, 1000);
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(whole.back().action, 87);
  const size_t all_rows = rows_of(whole);
  ASSERT_GT(all_rows, 20000u);
  for (const auto use :
       {Renderer_Front_End::Spans_Ahead_Use::never, Renderer_Front_End::Spans_Ahead_Use::always}) {
    Recording_Device device;
    Renderer_Front_End front_end(device, 1000, page);
    front_end.set_spans_ahead(use);
    int asked = 0;
    front_end.set_cancel_query([&asked] {
      ++asked;
      return true;
    });
    front_end.draw_page(drawing);
    EXPECT_EQ(asked, 1);
    const size_t rows = rows_of(calls());
    EXPECT_GT(rows, 0u);
    EXPECT_LT(rows, all_rows / 10);
    for (const Call& call : calls()) EXPECT_NE(call.action, 87);
  }
}

// A device that fails part way through a page: the error reaches the caller and the thread
// finding runs ahead, however far ahead it is, is stopped and let go of.
TEST(RendererFrontEnd, AnErrorOfTheDeviceStopsTheRunsFoundAhead) {
  std::string text = "lindram drawing 1\npage\n";
  for (int k = 0; k < 3000; ++k) text += "line 1 " + std::to_string(k % 70) + " 80 3\n";
  const Page drawing = parse(text.c_str());
  for (const int failing_call : {1, 40, 2000}) {
    Recording_Device device;
    static int left;
    left = failing_call;
    device.set_action(
        97, +[](ZR_Renderer_Data*, const ZR_Rendition*, const ZR_DCI_Point*, const ZR_DCI_Point*,
                int32_t, const void*) {
          if (--left == 0) throw std::runtime_error("device failed");
        });
    Renderer_Front_End front_end(device, 1000, page);
    front_end.set_spans_ahead(Renderer_Front_End::Spans_Ahead_Use::always);
    EXPECT_THROW(front_end.draw_page(drawing), std::runtime_error) << failing_call;
  }
}

TEST(RendererFrontEnd, LargeImagesGoInStripsOfAtMost512KiB) {
  for (const bool rows : {false, true}) {
    SCOPED_TRACE(rows);
    Recording_Device device;
    Renderer_Front_End front_end(device, 1000, page);
    // 3000 x 2000 device pixels of 32 bits: 22.9 MiB, clipped to the window's 4001 columns.
    front_end.draw_page(parse(rows ? "lindram drawing 1\npage\nimage wide.png 0 0 76.2 50.8 rows\n"
                                   : "lindram drawing 1\npage\nimage wide.png 0 0 76.2 50.8\n"));
    int32_t covered = 0;
    for (const Call& call : calls()) {
      EXPECT_EQ(call.action, rows ? 97 : 91);
      EXPECT_LE(call.bytes, size_t{512} << 10);
      covered += call.rows;
    }
    EXPECT_GT(calls().size(), 40u);
    EXPECT_EQ(covered, 2000);
  }
}

// The device pixels a call covers: an image's from its top left corner, a rows call's between its
// points.
struct Extent {
  int32_t x_min = INT32_MAX;
  int32_t x_max = INT32_MIN;
  int32_t y_min = INT32_MAX;
  int32_t y_max = INT32_MIN;
};

Extent extent_of(const Call& call) {
  Extent e;
  if (call.action == 89 || call.action == 91) {
    const int32_t x =
        call.action == 91 ? call.points[0].x : static_cast<int32_t>(std::floor(call.float_point.x));
    const int32_t y =
        call.action == 91 ? call.points[0].y : static_cast<int32_t>(std::floor(call.float_point.y));
    return {x, x + call.width - 1, y - call.rows + 1, y};
  }
  for (const ZR_DCI_Point& p : call.points) {
    e = {std::min(e.x_min, p.x), std::max(e.x_max, p.x), std::min(e.y_min, p.y),
         std::max(e.y_max, p.y)};
  }
  return e;
}

// A device that sets no window (hosts 8 and 9 leave the device's requested one, far wider than
// the page) still gets nothing past the page, and a device window inside the page narrows it.
// Each item of a drawing across an edge of the drawn window reaches that edge; items wholly past
// it give no call.
TEST(RendererFrontEnd, HandsOverNothingPastThePage) {
  // The page's pixels are columns 0 to 3999 and renderer rows 1 to 3000.
  struct Case {
    const char* name;
    std::optional<ZR_Int_XY> device_window;
    int32_t last_column;
    int32_t top_row;
  };
  const Case cases[] = {
      {"no device window", std::nullopt, 3999, 3000},
      {"the device's requested window", ZR_Int_XY{32767, 32767}, 3999, 3000},
      {"a device window inside the page", ZR_Int_XY{2000, 3500}, 2000, 3000},
  };
  enum Edge : unsigned { left = 1, right = 2, bottom = 4, top = 8 };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording_Device device(c.device_window);
    Renderer_Front_End front_end(device, 1000, page);
    EXPECT_EQ(front_end.pixels().x_min, 0);
    EXPECT_EQ(front_end.pixels().x_max, c.last_column);
    EXPECT_EQ(front_end.pixels().y_min, 1);
    EXPECT_EQ(front_end.pixels().y_max, c.top_row);
    // The drawn pixels' edges in millimetres, and their middle.
    const double w = (c.last_column + 1) * 0.0254;
    const double h = c.top_row * 0.0254;
    const auto mm = [](double v) { return std::to_string(v); };
    const std::string mx = mm(w / 2);
    const std::string my = mm(h / 2);
    struct Item {
      std::string text;
      unsigned reaches;  // the edges it touches; 0: wholly past the window
    };
    const Item items[] = {
        {"line -5 " + my + " 5 " + my, left},
        {"line " + mm(w - 5) + " " + my + " " + mm(w + 5) + " " + my, right},
        {"line " + mx + " -5 " + mx + " 5", bottom},
        {"line " + mx + " " + mm(h - 5) + " " + mx + " " + mm(h + 5), top},
        {"fill -5 -5 " + mm(w + 5) + " -5 " + mm(w + 5) + " " + mm(h + 5) + " -5 " + mm(h + 5),
         left | right | bottom | top},
        {"image small.png -1 -1 2 2", left | bottom},
        {"image small.png " + mm(w - 1) + " " + mm(h - 1) + " 2 2", right | top},
        {"image small.png -1 " + mm(h - 1) + " 2 2 rows", left | top},
        {"image small.png " + mm(w - 1) + " -1 2 2 rows", right | bottom},
        {"image small.png " + mm(w - 1) + " " + my + " 2 2 float", right},
        {"dot " + mm(w - 0.01) + " " + mm(h - 0.01), right | top},
        {"line -15 " + my + " -5 " + my, 0},
        {"line " + mx + " " + mm(h + 5) + " " + mx + " " + mm(h + 15), 0},
        {"fill " + mm(w + 5) + " 5 " + mm(w + 15) + " 5 " + mm(w + 10) + " 15", 0},
        {"image small.png " + mx + " -5 2 2 rows", 0},
        {"image small.png " + mm(w + 1) + " " + my + " 2 2", 0},
        {"dot " + mm(w + 0.1) + " " + my, 0},
        {"dot " + mx + " -0.1", 0},
    };
    for (const Item& item : items) {
      SCOPED_TRACE(item.text);
      calls().clear();
      front_end.draw_page(parse(("lindram drawing 1\npage\nweight 1\n" + item.text).c_str()));
      if (item.reaches == 0) {
        EXPECT_TRUE(calls().empty());
        continue;
      }
      ASSERT_FALSE(calls().empty());
      unsigned reached = 0;
      for (const Call& call : calls()) {
        const Extent e = extent_of(call);
        EXPECT_GE(e.x_min, 0);
        EXPECT_LE(e.x_max, c.last_column);
        EXPECT_GE(e.y_min, 1);
        EXPECT_LE(e.y_max, c.top_row);
        reached |= (e.x_min == 0 ? left : 0u) | (e.x_max == c.last_column ? right : 0u) |
                   (e.y_min == 1 ? bottom : 0u) | (e.y_max == c.top_row ? top : 0u);
      }
      EXPECT_EQ(reached & item.reaches, item.reaches);
    }
  }
}

}  // namespace
}  // namespace lindram::host
