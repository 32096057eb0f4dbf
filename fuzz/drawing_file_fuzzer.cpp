// Drawing files come from users and name PNG files of any origin. The input is the drawing text,
// then optionally a zero byte and the bytes every image name reads as; the reader runs under
// the default limits and under tiny ones, so that every limit is reached, the second time with
// the images' headers checked first, whose promise the decoded image must keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/drawing_file.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

void check(std::string_view text, std::span<const uint8_t> png,
           const lindram::host::Drawing_Limits& limits, bool probe_first) {
  using namespace lindram::host;
  const Image_Loader load = [png](const std::string&, const Png_Limits& png_limits) {
    auto image = std::make_shared<const Png_Image>(decode_png(png, png_limits));
    require(read_png_header(png, png_limits).decoded_bytes == image->decoded_bytes());
    return image;
  };
  const Image_Probe probe = [png](const std::string&, const Png_Limits& png_limits) {
    return read_png_header(png, png_limits);
  };
  try {
    const Drawing drawing =
        parse_drawing(text, "fuzz.drw", load, limits, probe_first ? probe : Image_Probe{});
    require(!drawing.pages.empty() && drawing.pages.size() <= limits.max_pages);
    for (const Page& page : drawing.pages) {
      for (const Item& item : page.items) {
        require(item.line >= 1);
        if (const auto* image = std::get_if<Placed_Image>(&item.shape)) {
          const Png_Image& decoded = *image->image;
          require(decoded.width >= 1 && decoded.height >= 1);
          (void)decoded.rgba(decoded.width - 1, decoded.height - 1);
        }
      }
    }
  } catch (const Drawing_Error& error) {
    require(error.line() >= 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view text = input.substr(0, split);
  const std::span<const uint8_t> png =
      split == std::string_view::npos
          ? std::span<const uint8_t>{}
          : std::span<const uint8_t>(data + split + 1, size - split - 1);
  check(text, png, {}, false);
  lindram::host::Drawing_Limits tiny;
  tiny.max_line_bytes = 64;
  tiny.max_pages = 3;
  tiny.max_points_per_command = 4;
  tiny.max_points = 10;
  tiny.max_decoded_image_bytes = 4096;
  tiny.png.max_side = 40;
  tiny.png.max_pixels = 800;
  check(text, png, tiny, true);
  return 0;
}
