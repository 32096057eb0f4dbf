#include "host/png_image.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "host/input_file.h"

namespace lindram::host {
namespace {

uint32_t big_endian(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// A source read through one buffer of png_read_piece bytes.
class Buffered_Source {
 public:
  explicit Buffered_Source(Png_Source& source)
      : m_source(source), m_size(source.size()), m_buffer(new uint8_t[png_read_piece]) {}

  [[nodiscard]] uint64_t size() const { return m_size; }
  // errno of a read that failed, else 0.
  [[nodiscard]] int error() const { return m_error; }

  // The `count` bytes at `offset` (at most png_read_piece), fewer at the end of the source or
  // when a read fails. Bytes not held are read from `offset` on, `ahead` of them when more.
  std::span<const uint8_t> at(uint64_t offset, size_t count, size_t ahead = png_read_piece) {
    if (offset < m_offset || offset - m_offset + count > m_held) {
      m_offset = offset;
      m_held = 0;
      if (offset >= m_size || m_error != 0) return {};
      const auto wanted = static_cast<size_t>(
          std::min<uint64_t>(std::min(std::max(count, ahead), png_read_piece), m_size - offset));
      const int64_t got = m_source.read_at(offset, m_buffer.get(), wanted);
      if (got < 0) {
        m_error = errno != 0 ? errno : EIO;
        return {};
      }
      m_held = static_cast<size_t>(got);
    }
    const size_t from = static_cast<size_t>(offset - m_offset);
    return {m_buffer.get() + from, std::min(count, m_held - from)};
  }

 private:
  Png_Source& m_source;
  uint64_t m_size;
  std::unique_ptr<uint8_t[]> m_buffer;
  uint64_t m_offset = 0;
  size_t m_held = 0;
  int m_error = 0;
};

// A chunk header is read with a little of what follows, not a whole piece: the chunks a reader
// passes over may be far apart.
constexpr size_t header_ahead = size_t{4} << 10;

// The reader is told to pass over every ancillary chunk but tRNS (see create_reader), after the
// checks of its header: the four letters of its type, its length, and, as it passes over, its
// check sum, whose fault in an ancillary chunk is only a warning. Such a chunk that lies whole in
// the file is handed to libpng empty, as a chunk of the same type with its own check sum: what
// libpng does with it is then the same, and it costs neither reading nor memory.
bool passed_over(uint32_t length, const uint8_t* type) {
  for (int i = 0; i < 4; ++i) {
    const uint8_t c = type[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return (type[0] & 0x20) != 0 && std::memcmp(type, "tRNS", 4) != 0 && length <= 0x7FFFFFFFu;
}

// The bytes of a PNG as libpng reads them: the file's, with each chunk that it passes over
// handed to it empty.
class Chunk_Stream {
 public:
  explicit Chunk_Stream(Buffered_Source& file) : m_file(file) {}

  // Up to `count` bytes; fewer only at the end of the file or when a read fails.
  size_t read(uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
      if (m_stand_in_at < sizeof m_stand_in) {
        const size_t n = std::min(count - done, sizeof m_stand_in - m_stand_in_at);
        std::memcpy(out + done, m_stand_in + m_stand_in_at, n);
        m_stand_in_at += n;
        done += n;
        continue;
      }
      if (m_at == m_next_chunk && start_chunk()) continue;
      const uint64_t end = std::min(m_next_chunk, m_file.size());
      if (m_at >= end) break;
      const auto bytes = m_file.at(
          m_at,
          static_cast<size_t>(std::min<uint64_t>({count - done, end - m_at, png_read_piece})));
      if (bytes.empty()) break;
      std::memcpy(out + done, bytes.data(), bytes.size());
      m_at += bytes.size();
      done += bytes.size();
    }
    return done;
  }

 private:
  // At the start of a chunk: true when it is passed over, its stand-in to be given.
  bool start_chunk() {
    m_next_chunk = UINT64_MAX;  // past a header libpng refuses or the end of the file
    const auto header = m_file.at(m_at, 8, header_ahead);
    if (header.size() < 8) return false;
    const uint32_t length = big_endian(header.data());
    if (length > 0x7FFFFFFFu) return false;
    m_next_chunk = m_at + 12 + length;
    if (!passed_over(length, header.data() + 4) || m_next_chunk > m_file.size()) return false;
    std::memset(m_stand_in, 0, 4);
    std::memcpy(m_stand_in + 4, header.data() + 4, 4);
    const auto check_sum = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), m_stand_in + 4, 4));
    for (int i = 0; i < 4; ++i) m_stand_in[8 + i] = static_cast<uint8_t>(check_sum >> (24 - 8 * i));
    m_stand_in_at = 0;
    m_at = m_next_chunk;
    return true;
  }

  Buffered_Source& m_file;
  uint64_t m_at = 0;          // the next byte of the file to give
  uint64_t m_next_chunk = 8;  // where the next chunk starts
  uint8_t m_stand_in[12] = {};
  size_t m_stand_in_at = sizeof m_stand_in;
};

// Calls `next(at, length, type)` for each chunk from the signature on whose header lies in the
// file, until it gives false; false when the file (or a read) ended first.
template <class Next>
bool each_chunk(Buffered_Source& file, Next next) {
  for (uint64_t at = 8; file.size() - at >= 12;) {
    const auto header = file.at(at, 8, header_ahead);
    if (header.size() < 8) return false;
    const uint32_t length = big_endian(header.data());
    if (!next(at, length, header.data() + 4)) return true;
    at += uint64_t{12} + length;
  }
  return false;
}

[[noreturn]] void cannot_read(const Buffered_Source& file) {
  throw Png_Error(std::string("cannot read the file: ") + std::strerror(file.error()));
}

// What libpng said went wrong. Its warnings are not kept: they are of what it mends or passes
// over.
struct Report {
  char error[200];
};

// libpng reports errors by a long jump. The functions that set the jump target hold nothing
// that needs destroying, so that the jump skips no destructor; everything else happens in
// ordinary C++ around them.
void read_bytes(png_structp png, png_bytep out, size_t count) {
  auto* stream = static_cast<Chunk_Stream*>(png_get_io_ptr(png));
  if (stream->read(out, count) < count) png_error(png, "the file ends too early");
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

// Feeds the file to a progressive reader a piece at a time, up to its end (IEND); false when
// libpng failed.
bool read_rows(png_structp png, png_infop info, Chunk_Stream& stream, uint8_t* piece,
               const Row_Target& target) {
  if (setjmp(png_jmpbuf(png))) return false;
  while (!target.ended) {
    const size_t got = stream.read(piece, png_read_piece);
    if (got == 0) break;
    png_process_data(png, info, piece, got);
  }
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
bool chunks_end_in_file(Buffered_Source& file) {
  bool ended = false;
  each_chunk(file, [&file, &ended](uint64_t at, uint32_t length, const uint8_t* type) {
    if (length > file.size() - at - 12) return false;
    ended = std::memcmp(type, "IEND", 4) == 0;
    return !ended;
  });
  return ended;
}

struct Png_Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Png_Reader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

// libpng drops a tRNS chunk longer than the palette with a warning; it is refused here, from the
// chunks before the image data.
void check_palette_chunks(Buffered_Source& file) {
  constexpr size_t colour_type_at = 8 + 8 + 9;  // signature, IHDR length and type, 9 bytes in
  const auto colour_type = file.at(colour_type_at, 1, header_ahead);
  if (colour_type.empty() || colour_type[0] != PNG_COLOR_TYPE_PALETTE) return;
  std::optional<uint32_t> palette_entries;
  std::optional<uint32_t> transparencies;
  each_chunk(file, [&](uint64_t at, uint32_t length, const uint8_t* bytes) {
    const std::string_view type(reinterpret_cast<const char*>(bytes), 4);
    if (type == "IDAT" || type == "IEND" || length > file.size() - at - 12) return false;
    if (type == "PLTE" && !palette_entries) palette_entries = length / 3;
    if (type == "tRNS" && !transparencies) transparencies = length;
    return true;
  });
  if (file.error() != 0) cannot_read(file);
  if (transparencies && palette_entries && *transparencies > *palette_entries) {
    throw Png_Error("the tRNS chunk holds " + std::to_string(*transparencies) +
                    " transparencies, more than the palette's " + std::to_string(*palette_entries) +
                    " entries");
  }
}

// A reader past the header of a PNG within the limits, with the transforms set.
struct Opened_Png {
  explicit Opened_Png(Buffered_Source& file) : stream(file) {}
  Chunk_Stream stream;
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

void open_png(Buffered_Source& file, const Png_Limits& limits, Opened_Png& png) {
  const auto signature = file.at(0, 8, header_ahead);
  if (file.error() != 0) cannot_read(file);
  if (signature.size() < 8 || png_sig_cmp(signature.data(), 0, 8) != 0) {
    throw Png_Error("not a PNG file");
  }
  check_palette_chunks(file);
  Png_Reader& reader = png.reader;
  create_reader(reader, png.report, limits);
  png_set_read_fn(reader.png, &png.stream, read_bytes);

  Header& header = png.header;
  if (!read_header(reader.png, reader.info, header)) {
    if (file.error() != 0) cannot_read(file);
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
void decode_rows(Buffered_Source& file, const Png_Limits& limits, const Header& header,
                 png_bytepp rows) {
  if (!chunks_end_in_file(file)) {
    if (file.error() != 0) cannot_read(file);
    throw Png_Error("damaged PNG: the file ends too early");
  }
  Report report;
  Png_Reader reader;
  create_reader(reader, report, limits);
  Row_Target target{rows, header.height, header.channels, header.row_bytes, false};
  png_set_progressive_read_fn(reader.png, &target, on_info, on_row, on_end);
  Chunk_Stream stream(file);
  const std::unique_ptr<uint8_t[]> piece(new uint8_t[png_read_piece]);
  const bool read = read_rows(reader.png, reader.info, stream, piece.get(), target);
  if (file.error() != 0) cannot_read(file);
  if (!read) throw Png_Error(std::string("damaged PNG: ") + report.error);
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

// The bytes of a PNG in memory.
class Memory_Source final : public Png_Source {
 public:
  explicit Memory_Source(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
  [[nodiscard]] uint64_t size() const override { return m_bytes.size(); }
  int64_t read_at(uint64_t offset, uint8_t* out, size_t count) override {
    if (offset >= m_bytes.size()) return 0;
    count = std::min(count, static_cast<size_t>(m_bytes.size() - offset));
    std::memcpy(out, m_bytes.data() + offset, count);
    return static_cast<int64_t>(count);
  }

 private:
  std::span<const uint8_t> m_bytes;
};

}  // namespace

Png_Header read_png_header(Png_Source& source, const Png_Limits& limits) {
  Buffered_Source file(source);
  Opened_Png png(file);
  open_png(file, limits, png);
  return {static_cast<int32_t>(png.header.width), static_cast<int32_t>(png.header.height),
          png.indexed ? Png_Image::Kind::indexed : Png_Image::Kind::rgb,
          png.pixels * static_cast<uint64_t>(png.channels)};
}

Png_Image decode_png(Png_Source& source, const Png_Limits& limits) {
  Buffered_Source file(source);
  Opened_Png png(file);
  open_png(file, limits, png);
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
  decode_rows(file, limits, header, rows.data());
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

Png_Header read_png_header(std::span<const uint8_t> bytes, const Png_Limits& limits) {
  Memory_Source source(bytes);
  return read_png_header(source, limits);
}

Png_Image decode_png(std::span<const uint8_t> bytes, const Png_Limits& limits) {
  Memory_Source source(bytes);
  return decode_png(source, limits);
}

Png_File::Png_File(const std::string& path, const Png_Limits& limits)
    : m_input(path, limits.max_file_bytes) {
  using Status = Input_File::Status;
  switch (m_input.status()) {
    case Status::read: break;
    case Status::cannot_open:
      throw Png_Error(std::string("cannot open the file: ") + std::strerror(m_input.error()));
    case Status::folder: throw Png_Error("cannot open the file: it is a folder");
    case Status::not_regular:
      throw Png_Error("cannot open the file: it is not a regular file (a pipe or device)");
    case Status::too_large:
      throw Png_Error("the file is larger than " + std::to_string(limits.max_file_bytes >> 20) +
                      " MiB");
    case Status::cannot_read:
      throw Png_Error(std::string("cannot read the file: ") + std::strerror(m_input.error()));
  }
}

Png_Header read_png_file_header(const std::string& path, const Png_Limits& limits) {
  Png_File file(path, limits);
  return read_png_header(file, limits);
}

Png_Image read_png_file(const std::string& path, const Png_Limits& limits) {
  Png_File file(path, limits);
  return decode_png(file, limits);
}

}  // namespace lindram::host
