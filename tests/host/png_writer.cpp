/*
 * Encodes a Png_Picture into PNG bytes in memory with libpng, and writes byte buffers to files.
 * encode_png gives libpng its own write function, so output is appended to a vector rather than a
 * file. The header, palette and transparency go in before the rows. Errors inside libpng jump back
 * to the setjmp point, which frees the structures and throws.
 */
#include "tests/host/png_writer.h"

#include <png.h>

#include <fstream>
#include <stdexcept>

namespace lindram::test {
namespace {

// libpng's write callback: the io pointer is the vector given to png_set_write_fn, so each piece
// of output is appended to it.
void append(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// Output goes straight into the vector, so flushing has nothing to do.
void flush(png_structp) {}

}  // namespace

std::vector<uint8_t> encode_png(const Png_Picture& picture) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp back here; the structures are destroyed and an exception is
  // thrown, so no partial bytes are returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode the test PNG");
  }
  png_set_write_fn(png, &out, append, flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), picture.bit_depth, picture.colour_type,
               picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Palette bytes are taken three at a time, and a trailing one or two bytes are ignored: 7 bytes
  // give 2 entries.
  for (size_t i = 0; i + 2 < picture.palette.size(); i += 3) {
    palette.push_back({picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
  }
  if (!palette.empty()) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  if (!picture.trns.empty()) {
    if (picture.colour_type == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, picture.trns.data(), static_cast<int>(picture.trns.size()), nullptr);
    } else {
      png_color_16 key{};
      // Keys are big-endian 16-bit samples: the first two bytes give grey, and with six or more
      // bytes the three pairs give red, green and blue.
      key.gray = static_cast<png_uint_16>(picture.trns[0] << 8 | picture.trns[1]);
      if (picture.trns.size() >= 6) {
        key.red = static_cast<png_uint_16>(picture.trns[0] << 8 | picture.trns[1]);
        key.green = static_cast<png_uint_16>(picture.trns[2] << 8 | picture.trns[3]);
        key.blue = static_cast<png_uint_16>(picture.trns[4] << 8 | picture.trns[5]);
      }
      png_set_tRNS(png, info, nullptr, 0, &key);
    }
  }
  png_write_info(png, info);
  // Each row is an equal share of samples: 4 RGB pixels at 8 bits take 12 bytes.
  const size_t row_bytes = picture.samples.size() / static_cast<size_t>(picture.height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < picture.height; ++y) {
    rows.push_back(const_cast<png_bytep>(picture.samples.data()) +
                   row_bytes * static_cast<size_t>(y));
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write reflects both a failed open and a failed write.
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace lindram::test
