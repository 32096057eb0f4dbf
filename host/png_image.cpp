#include "host/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <memory>

namespace lindram::host {
namespace {

// libpng reports errors by a long jump. The functions that set the jump target hold nothing
// that needs destroying, so that the jump skips no destructor; everything else happens in
// ordinary C++ around them.
struct Source {
  const uint8_t* data;
  size_t size;
  size_t at;
  char message[200];
};

void read_bytes(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "the file ends too early");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

void on_error(png_structp png, png_const_charp message) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  std::snprintf(source->message, sizeof source->message, "%s", message);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

struct Header {
  png_uint_32 width;
  png_uint_32 height;
  int colour_type;  // as read, before the transforms
  int channels;     // after the transforms
  size_t row_bytes;
  int palette_size;
  png_colorp palette;
  int transparent_count;
  png_bytep transparent_alpha;
};

// Reads the header and sets the transforms: palette images give one index a pixel, grey ones
// grey (and alpha), RGB ones R, G, B, A; always 8 bits a sample.
bool read_header(png_structp png, png_infop info, Header& header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  int depth = 0;
  png_get_IHDR(png, info, &header.width, &header.height, &depth, &header.colour_type, nullptr,
               nullptr, nullptr);
  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (header.colour_type == PNG_COLOR_TYPE_PALETTE) {
    if (depth < 8) png_set_packing(png);
  } else {
    if (depth < 8 && header.colour_type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (has_trns) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if ((header.colour_type & PNG_COLOR_MASK_COLOR) != 0 &&
        (header.colour_type & PNG_COLOR_MASK_ALPHA) == 0 && !has_trns) {
      png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  header.channels = png_get_channels(png, info);
  header.row_bytes = png_get_rowbytes(png, info);
  header.palette_size = 0;
  header.palette = nullptr;
  if (header.colour_type == PNG_COLOR_TYPE_PALETTE) {
    png_get_PLTE(png, info, &header.palette, &header.palette_size);
  }
  header.transparent_count = 0;
  header.transparent_alpha = nullptr;
  if (header.colour_type == PNG_COLOR_TYPE_PALETTE && has_trns) {
    png_get_tRNS(png, info, &header.transparent_alpha, &header.transparent_count, nullptr);
  }
  return true;
}

bool read_rows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

struct Png_Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Png_Reader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

}  // namespace

Png_Image decode_png(std::span<const uint8_t> bytes, const Png_Limits& limits) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    throw Png_Error("not a PNG file");
  }
  Source source{bytes.data(), bytes.size(), 0, {}};
  Png_Reader reader;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, on_error, on_warning);
  if (reader.png == nullptr) throw Png_Error("out of memory");
  reader.info = png_create_info_struct(reader.png);
  if (reader.info == nullptr) throw Png_Error("out of memory");
  png_set_read_fn(reader.png, &source, read_bytes);
  png_set_user_limits(reader.png, limits.max_side, limits.max_side);
  png_set_chunk_malloc_max(reader.png, size_t{8} << 20);

  Header header{};
  if (!read_header(reader.png, reader.info, header)) {
    throw Png_Error(std::string("damaged PNG: ") + source.message);
  }
  const uint64_t pixels = uint64_t{header.width} * header.height;
  if (header.width == 0 || header.height == 0 || header.width > limits.max_side ||
      header.height > limits.max_side || pixels > limits.max_pixels) {
    throw Png_Error("PNG of " + std::to_string(header.width) + " x " +
                    std::to_string(header.height) + " pixels is beyond the limits");
  }
  const bool indexed = header.colour_type == PNG_COLOR_TYPE_PALETTE ||
                       (header.colour_type & PNG_COLOR_MASK_COLOR) == 0;
  const int expected_channels = indexed ? (header.channels == 2 ? 2 : 1) : 4;
  if (header.channels != expected_channels ||
      header.row_bytes != size_t{header.width} * static_cast<size_t>(expected_channels)) {
    throw Png_Error("unsupported PNG layout");
  }
  if (pixels * static_cast<uint64_t>(expected_channels) > limits.max_decoded_bytes) {
    throw Png_Error("decoded PNG would be beyond the limits");
  }

  Png_Image image;
  image.width = static_cast<int32_t>(header.width);
  image.height = static_cast<int32_t>(header.height);
  image.kind = indexed ? Png_Image::Kind::indexed : Png_Image::Kind::rgb;
  std::vector<uint8_t> samples;
  uint8_t* base = nullptr;
  if (indexed) {
    samples.resize(header.row_bytes * header.height);
    base = samples.data();
  } else {
    image.pixels.resize(pixels);
    base = reinterpret_cast<uint8_t*>(image.pixels.data());
  }
  std::vector<png_bytep> rows(header.height);
  for (png_uint_32 y = 0; y < header.height; ++y) rows[y] = base + header.row_bytes * y;
  // The palette points into the reader: copy it before anything can fail.
  if (header.colour_type == PNG_COLOR_TYPE_PALETTE) {
    image.palette.assign(256, pack_rgba(0, 0, 0, 255));
    for (int k = 0; k < header.palette_size && k < 256; ++k) {
      const png_color c = header.palette[k];
      const uint32_t a = k < header.transparent_count ? header.transparent_alpha[k] : 255u;
      image.palette[static_cast<size_t>(k)] = pack_rgba(c.red, c.green, c.blue, a);
    }
  } else if (indexed) {
    image.palette.resize(256);
    for (uint32_t v = 0; v < 256; ++v) image.palette[v] = pack_rgba(v, v, v, 255);
  }
  if (!read_rows(reader.png, rows.data())) {
    throw Png_Error(std::string("damaged PNG: ") + source.message);
  }
  if (indexed && header.channels == 2) {
    image.indices.resize(pixels);
    image.alpha.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) {
      image.indices[i] = samples[2 * i];
      image.alpha[i] = samples[2 * i + 1];
    }
  } else if (indexed) {
    image.indices = std::move(samples);
  }
  return image;
}

Png_Image read_png_file(const std::string& path, const Png_Limits& limits) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw Png_Error("cannot open the file");
  const std::streamoff size = file.tellg();
  if (size < 0) throw Png_Error("cannot read the file");
  if (static_cast<uint64_t>(size) > limits.max_file_bytes) {
    throw Png_Error("the file is larger than " + std::to_string(limits.max_file_bytes >> 20) +
                    " MiB");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw Png_Error("cannot read the file");
  }
  return decode_png(bytes, limits);
}

}  // namespace lindram::host
