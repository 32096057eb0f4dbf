// A PNG decoded once for drawing: palette and grey images keep one byte a pixel, RGB images four.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/input_file.h"

namespace lindram::host {

// Colours are packed as red, green, blue, alpha from the lowest byte up: in memory the bytes
// read R, G, B, A, the page order of the device's RGB pages.
constexpr uint32_t pack_rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | g << 8 | b << 16 | a << 24;
}

// Alpha below this is transparent; there is no blending.
inline constexpr uint32_t opaque_alpha = 128;

// The decoder writes every pixel of a decoded image: its vectors leave new elements as they are
// instead of zeroing them first (elements given a value are made as usual).
template <class T>
struct Uninitialised_Allocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = Uninitialised_Allocator<U>;
  };
  Uninitialised_Allocator() = default;
  template <class U>
  explicit Uninitialised_Allocator(const Uninitialised_Allocator<U>&) noexcept {}
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Arguments>
  void construct(U* at, Arguments&&... arguments) {
    ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
  }
};
template <class T>
using Decoded_Vector = std::vector<T, Uninitialised_Allocator<T>>;

struct Png_Limits {
  uint64_t max_file_bytes = uint64_t{256} << 20;
  uint32_t max_side = 65535;
  uint64_t max_pixels = uint64_t{64} << 20;
  uint64_t max_decoded_bytes = uint64_t{1} << 30;  // this image
};

struct Png_Image {
  enum class Kind : uint8_t {
    indexed,  // palette and grey PNGs: `indices` into `palette`
    rgb,      // `pixels`
  };
  Kind kind = Kind::rgb;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> palette;    // 256 entries for indexed images
  Decoded_Vector<uint8_t> indices;  // width x height, top row first
  Decoded_Vector<uint8_t> alpha;  // grey images with an alpha channel: one byte a pixel; else empty
  Decoded_Vector<uint32_t> pixels;  // width x height, top row first

  [[nodiscard]] uint64_t decoded_bytes() const {
    return indices.size() + alpha.size() + pixels.size() * 4;
  }
  // The colour of pixel (x, y), y from the top, with its alpha.
  [[nodiscard]] uint32_t rgba(int32_t x, int32_t y) const {
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    if (kind == Kind::rgb) return pixels[at];
    const uint32_t colour = palette[indices[at]];
    return alpha.empty() ? colour : (colour & 0x00FFFFFFu) | uint32_t{alpha[at]} << 24;
  }
};

class Png_Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the header of a PNG promises, checked against the limits: known before any pixel is
// decoded.
struct Png_Header {
  int32_t width = 0;
  int32_t height = 0;
  Png_Image::Kind kind = Png_Image::Kind::rgb;
  uint64_t decoded_bytes = 0;  // what decode_png will hold
};

// Where the bytes of a PNG come from. A reader asks for them a piece of at most png_read_piece
// bytes at a time and holds no more than that of them: chunks that make no pixels are passed over
// by their length, unread.
class Png_Source {
 public:
  virtual ~Png_Source() = default;
  [[nodiscard]] virtual uint64_t size() const = 0;
  // Reads up to `count` bytes at `offset`: how many were read (fewer only at the end), or -1
  // with errno set.
  virtual int64_t read_at(uint64_t offset, uint8_t* out, size_t count) = 0;
};

inline constexpr size_t png_read_piece = size_t{64} << 10;

// The header of a PNG, every check decode_png makes before the pixels done. Throws Png_Error
// with what is wrong.
Png_Header read_png_header(Png_Source& source, const Png_Limits& limits = {});
Png_Header read_png_header(std::span<const uint8_t> bytes, const Png_Limits& limits = {});

// Decodes a PNG. Sizes are checked against the limits from the header, before the pixels are
// allocated; a tRNS chunk longer than the palette and a pixel whose index lies past the palette
// are refused. Throws Png_Error with what is wrong.
Png_Image decode_png(Png_Source& source, const Png_Limits& limits = {});
Png_Image decode_png(std::span<const uint8_t> bytes, const Png_Limits& limits = {});

// A PNG file opened for reading: only a regular file, its size checked first. Throws Png_Error
// when it cannot be read.
class Png_File final : public Png_Source {
 public:
  explicit Png_File(const std::string& path, const Png_Limits& limits = {});
  [[nodiscard]] File_Identity identity() const { return m_input.identity(); }
  [[nodiscard]] uint64_t size() const override { return m_input.size(); }
  int64_t read_at(uint64_t offset, uint8_t* out, size_t count) override {
    return m_input.read_at(offset, out, count);
  }

 private:
  Opened_Input m_input;
};

// Opens a PNG file and gives its header, or decodes it.
Png_Header read_png_file_header(const std::string& path, const Png_Limits& limits = {});
Png_Image read_png_file(const std::string& path, const Png_Limits& limits = {});

}  // namespace lindram::host
