// A drawing as the drawing file describes it (docs/drawing-format.md): pages of strokes, fills,
// dots and placed images, in millimetres on the printable area, y upward.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/png_image.h"

namespace lindram::host {

struct Point_mm {
  double x = 0;
  double y = 0;
};

struct Colour {
  bool indexed = false;  // a palette index; else red, green, blue
  uint8_t index = 0;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

enum class Cap : uint8_t { butt, round, square };
enum class Join : uint8_t { miter, round, bevel };

// A miter longer than this many half weights is drawn bevelled.
inline constexpr double miter_limit = 10.0;

struct Pen {
  Colour colour;
  double weight_mm = 0;
  Cap cap = Cap::round;
  Join join = Join::round;
};

struct Stroke {
  std::vector<Point_mm> points;
  bool closed = false;
  Pen pen;
};

struct Fill {
  std::vector<Point_mm> points;
  Colour colour;
};

struct Dot {
  Point_mm at;
  Colour colour;
};

struct Placed_Image {
  std::shared_ptr<const Png_Image> image;
  std::string file;                            // as the drawing names it, for messages
  std::optional<File_Identity> file_identity;  // the file it was read from, when read from one
  Point_mm lower_left;
  double width_mm = 0;
  double height_mm = 0;
  bool float_point = false;  // hand the corner over as a float point
  bool as_rows = false;      // convert on the host and hand over ready rows
};

// Contours of a clip; a point is inside when it lies inside an odd number of them.
struct Clip {
  std::vector<std::vector<Point_mm>> contours;
};

struct Item {
  std::variant<Stroke, Fill, Dot, Placed_Image> shape;
  std::shared_ptr<const Clip> clip;  // none: not clipped
  int line = 0;                      // in the drawing file
};

struct Page {
  std::vector<Item> items;
};

struct Drawing {
  std::string file;
  std::vector<Page> pages;
};

}  // namespace lindram::host
