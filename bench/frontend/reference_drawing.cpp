/*
 * Builds a drawing's text from a list of line segments, and reads an 8-bit binary PPM into an RGB
 * image; both throw runtime_error on input that does not fit.
 */
#include "bench/frontend/reference_drawing.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {

std::string line_list_to_drawing(const std::string& list_text) {
  std::istringstream in(list_text);
  std::ostringstream out;
  out << "lindram drawing 1\npage\ncap round\n";
  std::string line;
  int number = 0;
  std::string colour;
  std::string weight;
  while (std::getline(in, line)) {
    // Counts every line, blank and comment ones included, so an error names the line's place in
    // the text.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string x1, y1, x2, y2, r, g, b, w;
    // Fields stay text and are copied unchecked; fewer than eight throw, and any beyond eight are
    // ignored.
    if (!(fields >> x1 >> y1 >> x2 >> y2 >> r >> g >> b >> w)) {
      throw std::runtime_error("line list, line " + std::to_string(number) + ": 8 values wanted");
    }
    // Colour and weight lines are written only when they change, so the first segment always
    // writes both.
    const std::string next_colour = r + " " + g + " " + b;
    if (next_colour != colour) out << "colour " << (colour = next_colour) << '\n';
    if (w != weight) out << "weight " << (weight = w) << '\n';
    out << "line " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << '\n';
  }
  return out.str();
}

lindram::host::Png_Image read_ppm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0;
  int height = 0;
  int maximum = 0;
  if (!(in >> magic >> width >> height >> maximum) || magic != "P6" || maximum != 255 ||
      width <= 0 || height <= 0 || width > 65535 || height > 65535) {
    throw std::runtime_error(path + ": not an 8-bit binary PPM");
  }
  // Skips the single whitespace byte between the maximum and the binary pixels.
  in.get();
  const auto count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> rgb(3 * count);
  if (!in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()))) {
    throw std::runtime_error(path + ": the pixels end too early");
  }
  lindram::host::Png_Image image;
  image.kind = lindram::host::Png_Image::Kind::rgb;
  image.width = width;
  image.height = height;
  image.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Every pixel is packed opaque, with alpha 255.
    image.pixels[i] = lindram::host::pack_rgba(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255);
  }
  return image;
}

}  // namespace bench
