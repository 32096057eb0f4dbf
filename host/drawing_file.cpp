/*
 * Turns a drawing's text into a `Drawing`. `read_drawing_file` reads the file within the size
 * limit. `image_files` builds the image loader and probe, which resolve image names against the
 * drawing's folder. `parse_drawing` runs a `Parser` over the text one line at a time. The parser
 * keeps the current page, pen and clip as state that each drawing command copies into its item,
 * and counts points and image bytes against `Drawing_Limits`. Only after the whole text is read
 * does it decode each distinct image once and link it to every placement. Any problem throws
 * `Drawing_Error`, carrying the file and the line where the problem was found.
 */
#include "host/drawing_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "host/input_file.h"
#include "host/shown_text.h"

namespace lindram::host {
namespace {

// Used for words from the drawing in error messages, passed through `shown_text` before they are
// quoted.
std::string in_quotes(std::string_view word) { return "'" + shown_text(word) + "'"; }

// The text, loader, probe and limits are held by reference and must outlive `run`. `run` moves the
// drawing out, so one `Parser` yields one `Drawing`.
class Parser {
 public:
  Parser(std::string_view text, const std::string& file, const Image_Loader& load,
         const Image_Probe& probe, const Drawing_Limits& limits)
      : m_text(text), m_load(load), m_probe(probe), m_limits(limits) {
    m_drawing.file = file;
  }

  Drawing run() {
    size_t at = 0;
    while (at < m_text.size()) {
      ++m_line;
      size_t end = m_text.find('\n', at);
      // A last line without a newline runs to the end of the text. A final '\n' ends the loop
      // without an extra empty line, so "a\nb" and "a\nb\n" both give two lines.
      if (end == std::string_view::npos) end = m_text.size();
      // The length is checked before the line is split. It counts any '\r' but not the '\n'.
      if (end - at > m_limits.max_line_bytes) {
        fail("the line is longer than " + std::to_string(m_limits.max_line_bytes) + " bytes");
      }
      std::string_view line = m_text.substr(at, end - at);
      // This accepts CRLF line ends.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      command(split(line));
      at = end + 1;
    }
    // An empty text, or one holding only blank and comment lines, fails here. For an empty text
    // `m_line` is still 0, so the message carries no line number.
    if (!m_header_seen) fail("the drawing does not start with 'lindram drawing 1'");
    if (m_drawing.pages.empty()) fail("the drawing has no page");
    // Decoding waits until every line has passed, so a drawing that breaks a point, page or byte
    // limit is refused before any image is decoded.
    decode_images();
    return std::move(m_drawing);
  }

 private:
  // Every error is reported at `m_line`, the line being parsed; during `decode_images` this is the
  // line where the image was first named.
  [[noreturn]] void fail(const std::string& what) const {
    throw Drawing_Error(m_drawing.file, m_line, what);
  }

  // Words, a quoted text as one word without its quotes; a '#' outside quotes ends the line.
  std::vector<std::string_view> split(std::string_view line) const {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        // Quoted text has no escapes, so a '#' inside quotes is kept. `""` gives an empty word. A
        // quote in the middle of an unquoted word stays part of that word.
        const size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) fail("a quoted text is not closed");
        words.push_back(line.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '#') {
          ++end;
        }
        words.push_back(line.substr(i, end - i));
        i = end;
      }
    }
    return words;
  }

  // Accepts an optional sign, digits, and an optional fraction, with at least one digit: "5.",
  // ".5" and "-3" pass, while "." and "1e3" fail.
  double number(std::string_view word) const {
    size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
    size_t digits = 0;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i, ++digits;
    if (i < word.size() && word[i] == '.') {
      ++i;
      while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i, ++digits;
    }
    if (digits == 0 || i != word.size()) fail(in_quotes(word) + " is not a number");
    // `from_chars` does not take a leading '+', so the plus sign is dropped before conversion. A
    // digit string too large for a double makes `from_chars` report an error, and that fails too.
    const std::string_view unsigned_part = word[0] == '+' ? word.substr(1) : word;
    double value = 0;
    const auto result =
        std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), value);
    if (result.ec != std::errc() || result.ptr != unsigned_part.data() + unsigned_part.size()) {
      fail(in_quotes(word) + " is not a number");
    }
    return value;
  }

  double in_range(std::string_view word, double low, double high, const char* what) const {
    const double value = number(word);
    if (!(value >= low && value <= high)) {
      std::ostringstream text;
      text << what << ' ' << word << " is out of range (" << low << " to " << high << ')';
      fail(text.str());
    }
    return value;
  }

  uint8_t byte(std::string_view word, const char* what) const {
    for (const char c : word) {
      if (c < '0' || c > '9') fail(in_quotes(word) + " is not a whole number");
    }
    // Only 1 to 3 digits reach `stoi`, so it cannot overflow. "007" gives 7, "256" is out of
    // range, and an empty word fails here.
    if (word.empty() || word.size() > 3 || std::stoi(std::string(word)) > 255) {
      fail(std::string(what) + ' ' + std::string(word) + " is out of range (0 to 255)");
    }
    return static_cast<uint8_t>(std::stoi(std::string(word)));
  }

  double coordinate(std::string_view word) const {
    return in_range(word, -m_limits.max_coordinate_mm, m_limits.max_coordinate_mm, "coordinate");
  }

  // Points from x, y pairs; the counts are checked before anything is allocated.
  std::vector<Point_mm> points(std::span<const std::string_view> words, size_t at_least) {
    // The pairs and the counts are checked before `reserve`, so a long line cannot force a large
    // allocation.
    if (words.size() % 2 != 0) fail("the coordinates do not come in x, y pairs");
    const size_t count = words.size() / 2;
    if (count < at_least) fail("at least " + std::to_string(at_least) + " points are needed");
    if (count > m_limits.max_points_per_command) {
      fail("more than " + std::to_string(m_limits.max_points_per_command) +
           " points in one command");
    }
    count_points(count);
    std::vector<Point_mm> result;
    result.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      result.push_back({coordinate(words[2 * i]), coordinate(words[2 * i + 1])});
    }
    return result;
  }

  // Every drawing command counts toward the drawing's points, so that they bound the work: a
  // dot as one, an image placement as its four corners.
  void count_points(size_t count) {
    // Written as a subtraction from the limit so that the sum cannot overflow; `m_points` never
    // exceeds `max_points`. With a limit of 1000 and 998 points used, a count of 3 fails because 3
    // > 2.
    if (count > m_limits.max_points - m_points) {
      fail("more than " + std::to_string(m_limits.max_points) + " points in the drawing");
    }
    m_points += count;
  }

  void expect_count(const std::vector<std::string_view>& words, size_t count) const {
    if (words.size() != count) {
      // `count` includes the command word, so `line`, which takes 5 words, is reported as taking 4
      // values.
      fail(in_quotes(words[0]) + " takes " + std::to_string(count - 1) + " values");
    }
  }

  Page& page() {
    // Besides giving the current page, this is called first in every drawing command as the check
    // that a page has begun.
    if (m_drawing.pages.empty()) fail(in_quotes(m_command) + " comes before the first page");
    return m_drawing.pages.back();
  }

  // Each item takes the current clip pointer and the line it was read on. Items added under the
  // same clip share one `Clip`.
  void add(Item item) {
    Page& current = page();
    item.clip = m_clip;
    item.line = m_line;
    current.items.push_back(std::move(item));
  }

  void command(const std::vector<std::string_view>& words) {
    // Blank and comment-only lines are skipped, even before the header.
    if (words.empty()) return;
    m_command = words[0];
    const std::string_view name = words[0];
    if (!m_header_seen) {
      // The header must be the first line with words, exactly "lindram drawing 1". Any other
      // version word is refused by name.
      if (words.size() == 3 && name == "lindram" && words[1] == "drawing") {
        if (words[2] != "1")
          fail("drawing format version " + shown_text(words[2]) + " is not supported (1 is)");
        m_header_seen = true;
        return;
      }
      fail("the drawing does not start with 'lindram drawing 1'");
    }
    const std::span<const std::string_view> args(words.data() + 1, words.size() - 1);
    if (name == "page") {
      expect_count(words, 1);
      if (m_drawing.pages.size() >= m_limits.max_pages) {
        fail("more than " + std::to_string(m_limits.max_pages) + " pages");
      }
      m_drawing.pages.emplace_back();
      // A new page starts with the default pen and no clip; neither carries over from the page
      // before.
      m_pen = Pen{};
      m_clip.reset();
    } else if (name == "colour") {
      page();
      Colour colour;
      // Either "colour index N" for a palette entry, or "colour R G B", each value from 0 to 255.
      if (words.size() == 3 && words[1] == "index") {
        colour.indexed = true;
        colour.index = byte(words[2], "palette index");
      } else {
        expect_count(words, 4);
        colour.red = byte(words[1], "colour value");
        colour.green = byte(words[2], "colour value");
        colour.blue = byte(words[3], "colour value");
      }
      m_pen.colour = colour;
    } else if (name == "weight") {
      page();
      expect_count(words, 2);
      m_pen.weight_mm = in_range(words[1], 0, m_limits.max_weight_mm, "weight");
    } else if (name == "cap") {
      page();
      expect_count(words, 2);
      static const std::map<std::string_view, Cap> caps{
          {"butt", Cap::butt}, {"round", Cap::round}, {"square", Cap::square}};
      const auto found = caps.find(words[1]);
      if (found == caps.end()) fail("unknown cap " + in_quotes(words[1]));
      m_pen.cap = found->second;
    } else if (name == "join") {
      page();
      expect_count(words, 2);
      static const std::map<std::string_view, Join> joins{
          {"miter", Join::miter}, {"round", Join::round}, {"bevel", Join::bevel}};
      const auto found = joins.find(words[1]);
      if (found == joins.end()) fail("unknown join " + in_quotes(words[1]));
      m_pen.join = found->second;
    } else if (name == "line") {
      page();
      expect_count(words, 5);
      // Taking 5 words leaves exactly 4 coordinates, which makes one stroke of two points that is
      // never closed.
      add({Stroke{points(args, 2), false, m_pen}, {}, 0});
    } else if (name == "polyline") {
      page();
      // "polyline closed x y ..." needs at least 3 points; an open polyline needs at least 2.
      const bool closed = !args.empty() && args[0] == "closed";
      add({Stroke{points(args.subspan(closed ? 1 : 0), closed ? 3 : 2), closed, m_pen}, {}, 0});
    } else if (name == "fill") {
      page();
      // A fill takes the pen's colour and ignores its weight, cap and join.
      add({Fill{points(args, 3), m_pen.colour}, {}, 0});
    } else if (name == "dot") {
      page();
      expect_count(words, 3);
      // A dot counts as one point toward the drawing's total.
      count_points(1);
      add({Dot{{coordinate(words[1]), coordinate(words[2])}, m_pen.colour}, {}, 0});
    } else if (name == "image") {
      page();
      image(words);
    } else if (name == "clip") {
      page();
      // "clip none" removes the clip for the items that follow; items already added keep theirs.
      if (words.size() == 2 && words[1] == "none") {
        m_clip.reset();
        return;
      }
      auto clip = std::make_shared<Clip>();
      size_t from = 0;
      // Contours are split at "/". For example, "clip 0 0 10 0 10 10 / 2 2 4 2 4 4" gives two
      // triangles. A leading, trailing or doubled "/" yields a contour with no points, which fails
      // the three-point minimum. The new clip replaces the previous one rather than combining with
      // it.
      for (size_t i = 0; i <= args.size(); ++i) {
        if (i == args.size() || args[i] == "/") {
          clip->contours.push_back(points(args.subspan(from, i - from), 3));
          from = i + 1;
        }
      }
      m_clip = std::move(clip);
    } else {
      fail("unknown command " + in_quotes(name));
    }
  }

  void image(const std::vector<std::string_view>& words) {
    // Counting the command word, this is the file, x, y, width, height and up to two options: 6 to
    // 8 words.
    if (words.size() < 6 || words.size() > 8) {
      fail("'image' takes a file, x, y, width, height and the options float and rows");
    }
    Placed_Image placed;
    placed.file = std::string(words[1]);
    if (placed.file.empty()) fail("the image has no file name");
    placed.lower_left = {coordinate(words[2]), coordinate(words[3])};
    placed.width_mm = in_range(words[4], 0, m_limits.max_coordinate_mm, "image width");
    placed.height_mm = in_range(words[5], 0, m_limits.max_coordinate_mm, "image height");
    // The range check allows 0, so a zero width or height is refused separately.
    if (placed.width_mm <= 0 || placed.height_mm <= 0) fail("the image has no area");
    for (size_t i = 6; i < words.size(); ++i) {
      if (words[i] != "float" && words[i] != "rows")
        fail("unknown image option " + in_quotes(words[i]));
      // The reference selects the flag that the option sets, so a repeated "float" or "rows" is
      // caught here.
      bool& option = words[i] == "float" ? placed.float_point : placed.as_rows;
      if (option) fail("option " + in_quotes(words[i]) + " is given twice");
      option = true;
    }
    // The placement counts as four points, one for each corner.
    count_points(4);
    // Each distinct name is probed only once; later placements under the same name reuse its
    // entry.
    if (m_image_by_name.find(placed.file) == m_image_by_name.end()) named_image(placed.file);
    add({std::move(placed), {}, 0});
  }

  // An image name not seen before: an image of its own, or, when it reaches a file named before
  // (another spelling, a link), that one's image.
  void named_image(const std::string& name) {
    // The default is a new slot, which is taken unless the probe finds a file that is already
    // known.
    size_t index = m_named_images.size();
    std::optional<File_Identity> identity;
    if (m_probe) {
      // The header is checked against what is left of the budget now, so that a drawing beyond
      // it is refused before any image is decoded; a file is counted once.
      Probed_Image probed;
      try {
        // A `Png_Error` from the probe becomes a `Drawing_Error` at the line naming the image.
        probed = m_probe(name, png_limits());
      } catch (const Png_Error& error) {
        fail("image " + in_quotes(name) + ": " + error.what());
      }
      identity = probed.file;
      // A name reaching a file already seen shares that file's index and adds no bytes to the
      // budget, so the same file under two names is decoded and counted once.
      const auto known = identity ? m_image_by_file.find(*identity) : m_image_by_file.end();
      if (known != m_image_by_file.end()) {
        index = known->second;
      } else {
        m_probed_bytes += probed.header.decoded_bytes;
      }
    }
    if (index == m_named_images.size()) {
      m_named_images.push_back({m_line, name, identity, {}});
      if (identity) m_image_by_file.emplace(*identity, index);
    }
    // Every name is mapped, including an alias of a known file, because `decode_images` finds each
    // placement's image through its name.
    m_image_by_name.emplace(name, index);
  }

  // The image limits with what is left of the drawing's budget of decoded bytes.
  Png_Limits png_limits() const {
    Png_Limits png = m_limits.png;
    // During parsing the probed bytes are used, and during decoding the decoded bytes, since
    // `decode_images` zeroes `m_probed_bytes`. With a budget of 100 MiB and 60 MiB used, 40 MiB is
    // left, and the per-image limit is lowered to 40 MiB if it was higher.
    const uint64_t used = std::max(m_probed_bytes, m_decoded_bytes);
    const uint64_t left =
        used < m_limits.max_decoded_image_bytes ? m_limits.max_decoded_image_bytes - used : 0;
    png.max_decoded_bytes = std::min(png.max_decoded_bytes, left);
    return png;
  }

  // Once the whole text is read: each image once, in the order first named, errors at that line
  // with the name it was first given.
  void decode_images() {
    // Probing has already held every header within the budget; from here the budget is spent on
    // bytes actually decoded.
    m_probed_bytes = 0;  // checked; from here the decoded bytes count
    for (Named_Image& named : m_named_images) {
      m_line = named.line;
      try {
        // Images are decoded in the order first named, each under the name it was first given.
        named.image = m_load(named.name, png_limits());
      } catch (const Png_Error& error) {
        fail("image " + in_quotes(named.name) + ": " + error.what());
      }
      if (!named.image) fail("image " + in_quotes(named.name) + " cannot be read");
      m_decoded_bytes += named.image->decoded_bytes();
    }
    for (Page& page : m_drawing.pages) {
      for (Item& item : page.items) {
        if (auto* placed = std::get_if<Placed_Image>(&item.shape)) {
          // This lookup always succeeds, because `image` registers every placed name before adding
          // its item. Placements of one file share a single decoded image.
          const Named_Image& named = m_named_images[m_image_by_name.find(placed->file)->second];
          placed->image = named.image;
          placed->file_identity = named.file;
        }
      }
    }
  }

  struct Named_Image {
    int line = 0;      // where it is first named
    std::string name;  // as it is first named
    std::optional<File_Identity> file;
    std::shared_ptr<const Png_Image> image;
  };

  std::string_view m_text;
  const Image_Loader& m_load;
  const Image_Probe& m_probe;
  const Drawing_Limits& m_limits;
  Drawing m_drawing;
  int m_line = 0;
  bool m_header_seen = false;
  std::string_view m_command;
  Pen m_pen;
  std::shared_ptr<const Clip> m_clip;
  size_t m_points = 0;
  uint64_t m_probed_bytes = 0;
  uint64_t m_decoded_bytes = 0;
  std::vector<Named_Image> m_named_images;  // in the order first named
  // The transparent `std::less<>` allows lookups by a key that is not a `std::string`, without
  // building one.
  std::map<std::string, size_t, std::less<>> m_image_by_name;
  std::map<File_Identity, size_t> m_image_by_file;
};

}  // namespace

// The message reads "file:line: what", with the line left out when it is 0 (whole-file errors).
Drawing_Error::Drawing_Error(const std::string& file, int line, const std::string& what)
    : std::runtime_error(shown_text(file) +
                         (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what),
      m_file(file),
      m_line(line) {}

Drawing parse_drawing(std::string_view text, const std::string& file, const Image_Loader& load,
                      const Drawing_Limits& limits, const Image_Probe& probe) {
  // `probe` comes after `limits` here, while the `Parser` constructor takes them the other way
  // round.
  return Parser(text, file, load, probe, limits).run();
}

Image_Files image_files(const std::filesystem::path& folder) {
  // Relative names resolve against the drawing's folder; absolute names are used as they are. When
  // the folder is empty, as for a bare file name, the name stays relative.
  const auto full_path = [folder](const std::string& name) {
    const std::filesystem::path image(name);
    return (image.is_absolute() ? image : folder / image).string();
  };
  Image_Files files;
  files.load = [full_path](const std::string& name, const Png_Limits& png) {
    return std::make_shared<const Png_Image>(read_png_file(full_path(name), png));
  };
  // A file reached again by another name gives the header it gave first, neither read nor
  // checked against the budget again: the drawing counts it once.
  auto headers = std::make_shared<std::map<File_Identity, Png_Header>>();
  files.probe = [full_path, headers](const std::string& name, const Png_Limits& png) {
    Png_File file(full_path(name), png);
    const auto known = headers->find(file.identity());
    if (known != headers->end()) return Probed_Image(known->second, file.identity());
    const Png_Header header = read_png_header(file, png);
    headers->emplace(file.identity(), header);
    return Probed_Image(header, file.identity());
  };
  return files;
}

Drawing read_drawing_file(const std::string& path, const Drawing_Limits& limits) {
  Input_File file = read_input_file(path, limits.max_file_bytes);
  using Status = Input_File::Status;
  switch (file.status) {
    case Status::read: break;
    case Status::cannot_open:
    case Status::cannot_read:
      throw Drawing_Error(path, 0,
                          std::string("cannot read the file: ") + std::strerror(file.error));
    case Status::folder: throw Drawing_Error(path, 0, "cannot read the file: it is a folder");
    case Status::not_regular:
      throw Drawing_Error(path, 0,
                          "cannot read the file: it is not a regular file (a pipe or device)");
    case Status::too_large:
      throw Drawing_Error(
          path, 0,
          "the file is larger than " + std::to_string(limits.max_file_bytes >> 20) + " MiB");
  }
  // Images are found relative to the drawing's own folder, not the working directory, unless the
  // drawing path has no folder part.
  const Image_Files images = image_files(std::filesystem::path(path).parent_path());
  return parse_drawing(file.bytes, path, images.load, limits, images.probe);
}

}  // namespace lindram::host
