#include "host/renderer_front_end.h"

#include <gtest/gtest.h>

#include <cstdint>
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
  int32_t bits = 0;  // of an image
  int32_t rows = 0;  // of an image or a rows call
  size_t bytes = 0;  // of rows handed over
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

// An RGB device of 1000 dpi whose window is 4000 x 3000 pixels.
class Recording_Device : public ZR_Renderer_Data {
 public:
  Recording_Device() {
    m_current_options.set_color_system(1);
    m_current_options.set_window_size({4000, 3000});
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
  Renderer_Front_End front_end(device, 1000);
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
  const Call& line = calls()[0];
  EXPECT_EQ(line.action, 13);
  EXPECT_EQ(line.colour, 0x010203u);
  EXPECT_FLOAT_EQ(line.weight, 0.254F);
  EXPECT_EQ(line.mode, 0);
  EXPECT_FALSE(line.clipped);
  // A 10 pixel line from x 1000 to 2000 on y 1000, round capped.
  for (const ZR_DCI_Point& p : line.points) {
    EXPECT_TRUE(p.x >= 995 && p.x <= 2005 && p.y >= 995 && p.y <= 1005) << p.x << ", " << p.y;
  }
  size_t at = 0;
  while (at < calls().size() && calls()[at].action == 13) ++at;
  ASSERT_LT(at, calls().size());
  // One dot: the one left of the window is not handed over. It is clipped, in palette colour 9.
  const Call& first_dot = calls()[at];
  EXPECT_EQ(first_dot.action, 87);
  EXPECT_EQ(first_dot.index, 9);
  EXPECT_TRUE(first_dot.clipped);
  EXPECT_EQ(first_dot.points[0].x, 100);
  EXPECT_EQ(first_dot.points[0].y, 100);
  ASSERT_EQ(calls()[at + 1].action, 13);
  EXPECT_FALSE(calls()[at + 1].clipped);
  EXPECT_EQ(calls()[at + 1].weight, 0.0F);
  // The RGB image at the int point of its top left pixel, then at that pixel's centre.
  const Call& at_int = calls()[calls().size() - 2];
  const Call& at_float = calls().back();
  EXPECT_EQ(at_int.action, 91);
  EXPECT_EQ(at_int.bits, 32);
  EXPECT_EQ(at_int.rows, 100);
  EXPECT_EQ(at_int.points[0].x, 1000);
  EXPECT_EQ(at_int.points[0].y, 1099);
  EXPECT_EQ(at_float.action, 89);
  EXPECT_FLOAT_EQ(at_float.float_point.x, 1000.5F);
  EXPECT_FLOAT_EQ(at_float.float_point.y, 1099.5F);
}

TEST(RendererFrontEnd, LargeImagesGoInStripsOfAtMost512KiB) {
  for (const bool rows : {false, true}) {
    SCOPED_TRACE(rows);
    Recording_Device device;
    Renderer_Front_End front_end(device, 1000);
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

}  // namespace
}  // namespace lindram::host
