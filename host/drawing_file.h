// Reads the drawing file format of docs/drawing-format.md. The whole file and every image it
// names are read and checked before anything is handed back, so that a drawing with an error is
// never drawn in part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/drawing.h"
#include "host/png_image.h"

namespace lindram::host {

struct Drawing_Limits {
  uint64_t max_file_bytes = uint64_t{64} << 20;
  size_t max_line_bytes = size_t{1} << 20;
  size_t max_pages = 1000;
  size_t max_points_per_command = 100000;
  size_t max_points = 4000000;
  double max_coordinate_mm = 100000;
  double max_weight_mm = 100;
  uint64_t max_decoded_image_bytes = uint64_t{1} << 30;
  Png_Limits png;
};

// An error in a drawing: where, and what. Line 0: the file as a whole. The message shows the
// file's name as shown_text does; file() gives it as it was given.
class Drawing_Error : public std::runtime_error {
 public:
  Drawing_Error(const std::string& file, int line, const std::string& what);
  [[nodiscard]] const std::string& file() const { return m_file; }
  [[nodiscard]] int line() const { return m_line; }

 private:
  std::string m_file;
  int m_line;
};

// Gives the decoded image of a file name as the drawing writes it, within the limits (which
// carry what is left of the drawing's budget of decoded bytes); throws Png_Error.
using Image_Loader = std::function<std::shared_ptr<const Png_Image>(const std::string& name,
                                                                    const Png_Limits& limits)>;

// What a probe says of an image: its header and, when it is a file, which file (names that reach
// one file are one image).
struct Probed_Image {
  Probed_Image() = default;
  // Not explicit: a probe of images that are no files gives the header alone.
  Probed_Image(const Png_Header& png_header, std::optional<File_Identity> identity = {})
      : header(png_header), file(identity) {}
  Png_Header header;
  std::optional<File_Identity> file;
};

// Gives the header of an image by its name as the drawing writes it, checked against the
// limits, without decoding it; throws Png_Error.
using Image_Probe = std::function<Probed_Image(const std::string& name, const Png_Limits& limits)>;

// Parses drawing text; `file` names it in errors. Images come from `load`, each name once, in
// the order first named, once the whole text has been read; an error of an image is given at
// the line that first names it. With a `probe`, each image's header is checked against the
// limits (and what is left of the decoded-bytes budget) where it is named, so that a drawing
// whose images are beyond the budget is refused before any is decoded; names the probe finds to
// reach one file are one image, loaded and counted once under the name first given.
Drawing parse_drawing(std::string_view text, const std::string& file, const Image_Loader& load,
                      const Drawing_Limits& limits = {}, const Image_Probe& probe = {});

// Images read from files, named relative to `folder`: the probe gives each file's identity
// (device and inode), and reads each file's header once, whatever names reach it.
struct Image_Files {
  Image_Loader load;
  Image_Probe probe;
};
Image_Files image_files(const std::filesystem::path& folder);

// Reads a drawing file; images are read from files named relative to its folder, their headers
// first, each file once. Only regular files are read.
Drawing read_drawing_file(const std::string& path, const Drawing_Limits& limits = {});

}  // namespace lindram::host
