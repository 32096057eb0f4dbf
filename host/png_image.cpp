#include "host/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "host/input_file.h"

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

uint32_t big_endian(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// libpng drops a tRNS chunk longer than the palette with a warning; it is refused here, from the
// chunks before the image data.
void check_palette_chunks(std::span<const uint8_t> bytes) {
  constexpr size_t colour_type_at = 8 + 8 + 9;  // signature, IHDR length and type, 9 bytes in
  if (bytes.size() <= colour_type_at || bytes[colour_type_at] != PNG_COLOR_TYPE_PALETTE) return;
  std::optional<uint32_t> palette_entries;
  std::optional<uint32_t> transparencies;
  for (size_t at = 8; bytes.size() - at >= 12;) {
    const uint32_t length = big_endian(&bytes[at]);
    const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    if (type == "IDAT" || type == "IEND" || length > bytes.size() - at - 12) break;
    if (type == "PLTE" && !palette_entries) palette_entries = length / 3;
    if (type == "tRNS" && !transparencies) transparencies = length;
    at += size_t{12} + length;
  }
  if (transparencies && palette_entries && *transparencies > *palette_entries) {
    throw Png_Error("the tRNS chunk holds " + std::to_string(*transparencies) +
                    " transparencies, more than the palette's " + std::to_string(*palette_entries) +
                    " entries");
  }
}

// A reader past the header of a PNG within the limits, with the transforms set.
struct Opened_Png {
  Source source;
  Png_Reader reader;
  Header header{};
  bool indexed = false;
  int channels = 0;  // of the decoded samples
  uint64_t pixels = 0;
};

void open_png(std::span<const uint8_t> bytes, const Png_Limits& limits, Opened_Png& png) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    throw Png_Error("not a PNG file");
  }
  check_palette_chunks(bytes);
  png.source = Source{bytes.data(), bytes.size(), 0, {}};
  Png_Reader& reader = png.reader;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &png.source, on_error, on_warning);
  if (reader.png == nullptr) throw Png_Error("out of memory");
  reader.info = png_create_info_struct(reader.png);
  if (reader.info == nullptr) throw Png_Error("out of memory");
  png_set_read_fn(reader.png, &png.source, read_bytes);
  png_set_user_limits(reader.png, limits.max_side, limits.max_side);
  png_set_chunk_malloc_max(reader.png, size_t{8} << 20);

  Header& header = png.header;
  if (!read_header(reader.png, reader.info, header)) {
    throw Png_Error(std::string("damaged PNG: ") + png.source.message);
  }
  png.pixels = uint64_t{header.width} * header.height;
  if (header.width == 0 || header.height == 0 || header.width > limits.max_side ||
      header.height > limits.max_side || png.pixels > limits.max_pixels) {
    throw Png_Error("PNG of " + std::to_string(header.width) + " x " +
                    std::to_string(header.height) + " pixels is beyond the limits");
  }
  png.indexed = header.colour_type == PNG_COLOR_TYPE_PALETTE ||
                (header.colour_type & PNG_COLOR_MASK_COLOR) == 0;
  png.channels = png.indexed ? (header.channels == 2 ? 2 : 1) : 4;
  if (header.channels != png.channels ||
      header.row_bytes != size_t{header.width} * static_cast<size_t>(png.channels)) {
    throw Png_Error("unsupported PNG layout");
  }
  if (png.pixels * static_cast<uint64_t>(png.channels) > limits.max_decoded_bytes) {
    throw Png_Error("decoded PNG would be beyond the limits");
  }
}

// A pixel whose index lies past the palette would show a colour the PNG does not have.
void check_palette_indices(const Png_Image& image, int palette_size) {
  if (palette_size >= 256) return;
  for (size_t at = 0; at < image.indices.size(); ++at) {
    if (image.indices[at] < palette_size) continue;
    const size_t width = static_cast<size_t>(image.width);
    throw Png_Error("pixel " + std::to_string(at % width) + ", " + std::to_string(at / width) +
                    " has palette index " + std::to_string(image.indices[at]) +
                    ", beyond the palette's " + std::to_string(palette_size) + " entries");
  }
}

}  // namespace

Png_Header read_png_header(std::span<const uint8_t> bytes, const Png_Limits& limits) {
  Opened_Png png;
  open_png(bytes, limits, png);
  return {static_cast<int32_t>(png.header.width), static_cast<int32_t>(png.header.height),
          png.indexed ? Png_Image::Kind::indexed : Png_Image::Kind::rgb,
          png.pixels * static_cast<uint64_t>(png.channels)};
}

Png_Image decode_png(std::span<const uint8_t> bytes, const Png_Limits& limits) {
  Opened_Png png;
  open_png(bytes, limits, png);
  const Header& header = png.header;
  const Png_Reader& reader = png.reader;
  const bool indexed = png.indexed;
  const uint64_t pixels = png.pixels;
  Source& source = png.source;

  Png_Image image;
  image.width = static_cast<int32_t>(header.width);
  image.height = static_cast<int32_t>(header.height);
  image.kind = indexed ? Png_Image::Kind::indexed : Png_Image::Kind::rgb;
  Decoded_Vector<uint8_t> samples;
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
  if (header.colour_type == PNG_COLOR_TYPE_PALETTE) {
    check_palette_indices(image, header.palette_size);
  }
  return image;
}

namespace {

// The first `first_bytes` bytes of a PNG file at most.
Input_Bytes read_png_bytes(const std::string& path, const Png_Limits& limits,
                           uint64_t first_bytes = UINT64_MAX) {
  Input_Bytes file = read_input_bytes(path, limits.max_file_bytes, first_bytes);
  using Status = Input_File::Status;
  switch (file.status) {
    case Status::read: break;
    case Status::cannot_open:
      throw Png_Error(std::string("cannot open the file: ") + std::strerror(file.error));
    case Status::folder: throw Png_Error("cannot open the file: it is a folder");
    case Status::not_regular:
      throw Png_Error("cannot open the file: it is not a regular file (a pipe or device)");
    case Status::too_large:
      throw Png_Error("the file is larger than " + std::to_string(limits.max_file_bytes >> 20) +
                      " MiB");
    case Status::cannot_read:
      throw Png_Error(std::string("cannot read the file: ") + std::strerror(file.error));
  }
  return file;
}

std::span<const uint8_t> as_bytes(const Input_Bytes& file) { return {file.data.get(), file.size}; }

}  // namespace

Png_Header read_png_file_header(const std::string& path, const Png_Limits& limits) {
  // The chunks before the pixels are as a rule a small part of the file: the header is read
  // from its start, and from the whole file only when the start does not hold it.
  constexpr uint64_t start_bytes = uint64_t{64} << 10;
  const Input_Bytes start = read_png_bytes(path, limits, start_bytes);
  if (start.size == start.file_size) return read_png_header(as_bytes(start), limits);
  try {
    return read_png_header(as_bytes(start), limits);
  } catch (const Png_Error&) {
    // Said again, or not, by the whole file.
  }
  return read_png_header(as_bytes(read_png_bytes(path, limits)), limits);
}

Png_Image read_png_file(const std::string& path, const Png_Limits& limits) {
  return decode_png(as_bytes(read_png_bytes(path, limits)), limits);
}

}  // namespace lindram::host
