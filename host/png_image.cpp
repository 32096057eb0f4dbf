#include "host/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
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
};

// What libpng said went wrong. Its warnings are not kept: they are of what it mends or passes
// over.
struct Report {
  char error[200];
};

void read_bytes(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "the file ends too early");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

void on_error(png_structp png, png_const_charp message) {
  auto* report = static_cast<Report*>(png_get_error_ptr(png));
  std::snprintf(report->error, sizeof report->error, "%s", message);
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

// Sets the transforms, once the chunks before the image data are read: palette images give one
// index a pixel, grey ones grey (and alpha), RGB ones R, G, B, A; always 8 bits a sample.
void set_transforms(png_structp png, png_infop info) {
  const int colour_type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colour_type == PNG_COLOR_TYPE_PALETTE) {
    if (depth < 8) png_set_packing(png);
  } else {
    if (depth < 8 && colour_type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (has_trns) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if ((colour_type & PNG_COLOR_MASK_COLOR) != 0 && (colour_type & PNG_COLOR_MASK_ALPHA) == 0 &&
        !has_trns) {
      png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Reads the header and sets the transforms.
bool read_header(png_structp png, png_infop info, Header& header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_get_IHDR(png, info, &header.width, &header.height, nullptr, &header.colour_type, nullptr,
               nullptr, nullptr);
  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  set_transforms(png, info);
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

// The rows are decoded by libpng's progressive reader, which stops inflating the image data
// once every row is decoded: data past the picture is passed over by its compressed size (its
// chunks' check sums still read), where the sequential reader would inflate it all only to find
// it extra. Such data is no damage to libpng, which only warns; nor is it here.
struct Row_Target {
  png_bytepp rows;
  png_uint_32 height;
  int channels;  // as the header's reader set the transforms
  size_t row_bytes;
  bool ended;  // the image end (IEND) was read
};

void on_info(png_structp png, png_infop info) {
  set_transforms(png, info);
  const auto* target = static_cast<const Row_Target*>(png_get_progressive_ptr(png));
  if (png_get_image_height(png, info) != target->height ||
      png_get_channels(png, info) != target->channels ||
      png_get_rowbytes(png, info) != target->row_bytes) {
    png_error(png, "the header reads differently the second time");
  }
}

// `new_row` is null for a row that this pass of an interlaced image leaves as it is.
void on_row(png_structp png, png_bytep new_row, png_uint_32 row, int) {
  const auto* target = static_cast<const Row_Target*>(png_get_progressive_ptr(png));
  if (row < target->height) png_progressive_combine_row(png, target->rows[row], new_row);
}

void on_end(png_structp png, png_infop) {
  static_cast<Row_Target*>(png_get_progressive_ptr(png))->ended = true;
}

// Feeds the whole file to a progressive reader; false when libpng failed.
bool read_rows(png_structp png, png_infop info, std::span<const uint8_t> bytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_process_data(png, info, const_cast<png_bytep>(bytes.data()), bytes.size());
  return true;
}

// Every row is decoded once libpng's reader has gone past the last pass (interlaced images) or
// the last row.
bool every_row_read(png_structp png, png_infop info) {
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    return png_get_current_pass_number(png) >= 7;
  }
  return png_get_current_row_number(png) >= png_get_image_height(png, info);
}

// A chunk that reaches past the end of the file: libpng's progressive reader would copy the rest
// of the file while it waits for the chunk's end.
bool chunks_end_in_file(std::span<const uint8_t> bytes) {
  for (size_t at = 8; bytes.size() - at >= 12;) {
    const uint32_t length = uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
                            uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    at += size_t{12} + length;
  }
  return false;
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
  Report report;
  Png_Reader reader;
  Header header{};
  bool indexed = false;
  int channels = 0;  // of the decoded samples
  uint64_t pixels = 0;
};

// A reader that reports to `report`, with the limits set. Only the chunks that make the pixels
// are read (IHDR, PLTE, tRNS, IDAT, IEND); every other one is passed over by its length, its
// check sum still read, as libpng passes over a kind it does not know. Compressed texts and
// colour profiles are so never inflated: each may inflate to 8 MiB from a few kilobytes, so a
// file of them would take time that follows what they inflate to, not the file's size.
void create_reader(Png_Reader& reader, Report& report, const Png_Limits& limits) {
  report = Report{};
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &report, on_error, on_warning);
  if (reader.png == nullptr) throw Png_Error("out of memory");
  reader.info = png_create_info_struct(reader.png);
  if (reader.info == nullptr) throw Png_Error("out of memory");
  png_set_user_limits(reader.png, limits.max_side, limits.max_side);
  png_set_chunk_malloc_max(reader.png, size_t{8} << 20);
  png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

void open_png(std::span<const uint8_t> bytes, const Png_Limits& limits, Opened_Png& png) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    throw Png_Error("not a PNG file");
  }
  check_palette_chunks(bytes);
  png.source = Source{bytes.data(), bytes.size(), 0};
  Png_Reader& reader = png.reader;
  create_reader(reader, png.report, limits);
  png_set_read_fn(reader.png, &png.source, read_bytes);

  Header& header = png.header;
  if (!read_header(reader.png, reader.info, header)) {
    throw Png_Error(std::string("damaged PNG: ") + png.report.error);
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

// Decodes the rows of a PNG that `open_png` found within the limits into `rows`.
void decode_rows(std::span<const uint8_t> bytes, const Png_Limits& limits, const Header& header,
                 png_bytepp rows) {
  if (!chunks_end_in_file(bytes)) throw Png_Error("damaged PNG: the file ends too early");
  Report report;
  Png_Reader reader;
  create_reader(reader, report, limits);
  Row_Target target{rows, header.height, header.channels, header.row_bytes, false};
  png_set_progressive_read_fn(reader.png, &target, on_info, on_row, on_end);
  if (!read_rows(reader.png, reader.info, bytes)) {
    throw Png_Error(std::string("damaged PNG: ") + report.error);
  }
  if (!every_row_read(reader.png, reader.info)) {
    throw Png_Error("damaged PNG: the image data breaks off before the last row");
  }
  if (!target.ended) throw Png_Error("damaged PNG: the file ends too early");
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
  const bool indexed = png.indexed;
  const uint64_t pixels = png.pixels;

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
  decode_rows(bytes, limits, header, rows.data());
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
