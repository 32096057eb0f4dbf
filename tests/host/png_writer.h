// Writes small PNG files for tests, in any of the colour types the host reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lindram::test {

struct Png_Picture {
  int width = 0;
  int height = 0;
  int colour_type = 0;  // PNG_COLOR_TYPE_*
  int bit_depth = 8;
  std::vector<uint8_t> samples;  // rows top first, packed as the PNG stores them
  std::vector<uint8_t> palette;  // R, G, B per entry
  std::vector<uint8_t> trns;     // palette alphas, or a grey / RGB key as 16-bit samples
  bool interlaced = false;
};

std::vector<uint8_t> encode_png(const Png_Picture& picture);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace lindram::test
