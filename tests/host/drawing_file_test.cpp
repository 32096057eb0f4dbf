/*
 * Tests the drawing-file parser and the PNG reader behind its image command. Files stands for a
 * folder: its loader and probe callbacks serve bytes by name and count decodes and header reads.
 * The counts show that each image file is probed once and decoded once, and only after every
 * header has fit the budget. The helpers edit PNG bytes at chunk level, including rewriting the
 * image data with fresh zlib streams. Padded_Source serves huge padded PNGs generated on read, so
 * the reader's bounded reads can be measured. Errors are checked by file, line and message text.
 */
#include "host/drawing_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/host/png_writer.h"

namespace lindram::host {
namespace {

using test::encode_png;
using test::Png_Picture;

// A 2 x 2 palette image: red, green / blue, transparent.
std::vector<uint8_t> palette_png() {
  return encode_png({.width = 2,
                     .height = 2,
                     .colour_type = PNG_COLOR_TYPE_PALETTE,
                     .samples = {0, 1, 2, 3},
                     .palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9},
                     .trns = {255, 255, 255, 0}});
}

// An unknown name throws Png_Error, so the parser sees a file it cannot open; the gone.png case
// relies on this.
struct Files {
  std::map<std::string, std::vector<uint8_t>> bytes;
  int loads = 0;
  int probes = 0;
  const std::vector<uint8_t>& file(const std::string& name) const {
    const auto found = bytes.find(name);
    if (found == bytes.end()) throw Png_Error("cannot open the file");
    return found->second;
  }
  Image_Loader loader() {
    // Each call is one decode, counted in loads. The decoded image is shared and const, so every
    // placement of one file can hold the same pointer.
    return [this](const std::string& name, const Png_Limits& limits) {
      ++loads;
      return std::make_shared<const Png_Image>(decode_png(file(name), limits));
    };
  }
  Image_Probe probe() {
    return [this](const std::string& name, const Png_Limits& limits) {
      // Header reads only, counted in probes.
      ++probes;
      return read_png_header(file(name), limits);
    };
  }
};

// A chunk's bytes: length, type, data and check sum.
std::vector<uint8_t> chunk_bytes(const std::string& type, const std::vector<uint8_t>& data) {
  // For example, an empty IEND chunk takes 12 bytes: 4 of length, 4 of type and 4 of check sum.
  std::vector<uint8_t> chunk;
  chunk.reserve(data.size() + 12);
  // Writes big-endian, so 13 becomes 00 00 00 0D.
  const auto put = [&chunk](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
      chunk.push_back(static_cast<uint8_t>(value >> shift));
  };
  put(static_cast<uint32_t>(data.size()));
  for (const char c : type) chunk.push_back(static_cast<uint8_t>(c));
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The check sum covers the type and the data but not the length, so it starts 4 bytes in.
  put(static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
  return chunk;
}

// The PNG with a chunk put in before its image data, or put in place of the first of its kind.
std::vector<uint8_t> with_chunk(std::vector<uint8_t> png, const std::string& type,
                                const std::vector<uint8_t>& data) {
  const std::vector<uint8_t> chunk = chunk_bytes(type, data);
  // Starts past the 8-byte signature. Each chunk takes its data length plus 12, and at + 8 must
  // fit so that the length and type can be read.
  for (size_t at = 8; at + 8 <= png.size();) {
    const size_t length =
        size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3];
    const std::string found(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                            png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    // Stops at the first chunk of the kind or the first IDAT, whichever comes first. A chunk of
    // the kind that follows the image data is never reached, so the new chunk goes before the IDAT
    // and the old one stays.
    if (found == type || found == "IDAT") {
      const auto where = png.begin() + static_cast<std::ptrdiff_t>(at);
      if (found == type) png.erase(where, where + static_cast<std::ptrdiff_t>(length + 12));
      png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
      return png;
    }
    at += length + 12;
  }
  // With neither found, the PNG comes back unchanged.
  return png;
}

TEST(DrawingFile, ReadsEveryCommandAndKeepsThePenPerPage) {
  Files files;
  files.bytes["a.png"] = palette_png();
  const auto drawing = parse_drawing(R"(# a comment first
lindram drawing 1
page
weight 0.35
colour 200 10 20   # trailing comment
cap butt
join miter
line 10 10 200.5 -10
polyline closed 0 0 10 0 10 10
colour index 5
fill 1 1 5 1 3 4
dot 5 5
clip 0 0 100 0 100 100 / 40 40 60 40 60 60
image "a.png" 30 30 80 40 rows
image a.png 1 2 3 4 float
clip none
dot 1 1
page
line 0 0 1 1
)",
                                     "plan.drw", files.loader());
  ASSERT_EQ(drawing.pages.size(), 2u);
  const auto& items = drawing.pages[0].items;
  // Page one holds seven items: the line, the polyline, the fill, two dots and two images. weight,
  // colour, cap, join and clip change state and make no item.
  ASSERT_EQ(items.size(), 7u);
  const auto& line = std::get<Stroke>(items[0].shape);
  EXPECT_EQ(items[0].line, 8);
  EXPECT_EQ(line.points[1].x, 200.5);
  EXPECT_EQ(line.points[1].y, -10);
  EXPECT_EQ(line.pen.weight_mm, 0.35);
  EXPECT_EQ(line.pen.cap, Cap::butt);
  EXPECT_EQ(line.pen.join, Join::miter);
  EXPECT_EQ(line.pen.colour.red, 200);
  EXPECT_TRUE(std::get<Stroke>(items[1].shape).closed);
  EXPECT_TRUE(std::get<Fill>(items[2].shape).colour.indexed);
  EXPECT_EQ(std::get<Fill>(items[2].shape).colour.index, 5);
  // The dot before clip has no clip. Both images share one clip object, and clip none clears it
  // for the dot after them.
  EXPECT_EQ(items[3].clip, nullptr);
  ASSERT_NE(items[4].clip, nullptr);
  EXPECT_EQ(items[4].clip->contours.size(), 2u);
  EXPECT_EQ(items[4].clip, items[5].clip);
  EXPECT_EQ(items[6].clip, nullptr);
  const auto& rows = std::get<Placed_Image>(items[4].shape);
  const auto& at_float = std::get<Placed_Image>(items[5].shape);
  EXPECT_TRUE(rows.as_rows && !rows.float_point);
  EXPECT_TRUE(at_float.float_point && !at_float.as_rows);
  // The quoted and bare spellings of a.png give one shared image, decoded once.
  EXPECT_EQ(rows.image, at_float.image);
  EXPECT_EQ(files.loads, 1);
  // A new page starts with the default pen.
  const auto& next = std::get<Stroke>(drawing.pages[1].items[0].shape);
  EXPECT_EQ(next.pen.weight_mm, 0);
  EXPECT_EQ(next.pen.cap, Cap::round);
  EXPECT_EQ(next.pen.colour.red, 0);
}

TEST(DrawingFile, RefusesBadInputWithItsLine) {
  // 300 pixels, beyond the 200-pixel limit of tiny.
  Png_Picture big{.width = 300, .height = 1, .colour_type = PNG_COLOR_TYPE_GRAY};
  big.samples.assign(300, 7);
  auto damaged = palette_png();
  damaged[damaged.size() - 20] ^= 0x55;  // inside the image data: its check sum fails
  auto truncated = palette_png();
  // Cut to half its bytes, so the file ends inside its chunks.
  truncated.resize(truncated.size() / 2);
  Drawing_Limits tiny;
  tiny.max_line_bytes = 40;
  tiny.max_pages = 2;
  tiny.max_points_per_command = 3;
  tiny.max_points = 4;
  tiny.png.max_pixels = 200;
  Drawing_Limits small_budget;
  small_budget.max_decoded_image_bytes = 5;  // the palette image needs 4, two need 8

  // A null limits pointer means the default limits.
  struct Case {
    const char* text;
    int line;
    const char* message;
    const Drawing_Limits* limits = nullptr;
  };
  const std::vector<Case> cases{
      {"", 0, "does not start with"},
      {"page\n", 1, "does not start with"},
      {"lindram drawing 2\n", 1, "version 2 is not supported"},
      {"lindram drawing 1\n", 1, "has no page"},
      {"lindram drawing 1\ndot 1 1\n", 2, "'dot' comes before the first page"},
      {"lindram drawing 1\npage\nspline 1 2\n", 3, "unknown command 'spline'"},
      {"lindram drawing 1\npage\ncolour 1 2 256\n", 3, "colour value 256 is out of range"},
      {"lindram drawing 1\npage\ncolour 1 2\n", 3, "'colour' takes 3 values"},
      {"lindram drawing 1\npage\ncolour index -1\n", 3, "'-1' is not a whole number"},
      {"lindram drawing 1\npage\nweight 100.5\n", 3, "weight 100.5 is out of range"},
      {"lindram drawing 1\npage\n\nline 0 0 1e3 0\n", 4, "'1e3' is not a number"},
      {"lindram drawing 1\npage\nline 0 0 nan 0\n", 3, "'nan' is not a number"},
      {"lindram drawing 1\npage\nline 0 0 100000.1 0\n", 3, "coordinate 100000.1 is out of range"},
      {"lindram drawing 1\npage\npolyline 0 0 1\n", 3, "x, y pairs"},
      {"lindram drawing 1\npage\npolyline closed 0 0 1 1\n", 3, "at least 3 points"},
      {"lindram drawing 1\npage\nfill 0 0 1 1\n", 3, "at least 3 points"},
      {"lindram drawing 1\npage\ncap flat\n", 3, "unknown cap 'flat'"},
      {"lindram drawing 1\npage\nclip 0 0 1 0 1 1 / 2 2\n", 3, "at least 3 points"},
      {"lindram drawing 1\npage\nimage \"a.png 0 0 1 1\n", 3, "quoted text is not closed"},
      {"lindram drawing 1\npage\nimage a.png 0 0 0 1\n", 3, "no area"},
      {"lindram drawing 1\npage\nimage a.png 0 0 1 1 rows rows\n", 3, "given twice"},
      {"lindram drawing 1\npage\nimage a.png 0 0 1 1 big\n", 3, "unknown image option 'big'"},
      {"lindram drawing 1\npage\nimage gone.png 0 0 1 1\n", 3, "image 'gone.png': cannot open"},
      {"lindram drawing 1\npage\nimage damaged.png 0 0 1 1\n", 3, "damaged PNG"},
      {"lindram drawing 1\npage\nimage truncated.png 0 0 1 1\n", 3, "damaged PNG"},
      {"lindram drawing 1\npage\nimage text.png 0 0 1 1\n", 3, "not a PNG file"},
      {"lindram drawing 1\npage\nimage big.png 0 0 1 1\n", 3, "300 x 1 pixels is beyond", &tiny},
      {"lindram drawing 1\npage\nimage a.png 0 0 1 1\nimage b.png 0 0 1 1\n", 4,
       "decoded PNG would be beyond", &small_budget},
      {"lindram drawing 1\npage\n# a long comment is a long line all the same\n", 3,
       "longer than 40 bytes", &tiny},
      {"lindram drawing 1\npage\nline 0 0 1 1\ndot 1 1\ndot 2 2\ndot 3 3\n", 6,
       "more than 4 points in the drawing", &tiny},
      {"lindram drawing 1\npage\ndot 1 1\nimage a.png 0 0 1 1\n", 4,
       "more than 4 points in the drawing", &tiny},
      {"lindram drawing 1\npage\nimage beyond.png 0 0 1 1\n", 3,
       "image 'beyond.png': pixel 1, 0 has palette index 2, beyond the palette's 2 entries"},
      {"lindram drawing 1\npage\nimage long_trns.png 0 0 1 1\n", 3,
       "image 'long_trns.png': the tRNS chunk holds 3 transparencies, more than the palette's 2"},
      {"lindram drawing 1\n\x01page\n", 2, "unknown command '\\x01page'"},
      {"lindram drawing 1\npage\ncolour 1 2 \xC2\x85\x7F\n", 3, "'\\xC2\\x85\\x7F' is not"},
      {"lindram drawing 1\npage\npage\npage\n", 4, "more than 2 pages", &tiny},
      {"lindram drawing 1\npage\nfill 0 0 1 0 1 1 0 1\n", 3, "more than 3 points in one", &tiny},
      {"lindram drawing 1\npage\nline 0 0 1 1\nfill 0 0 1 0 1 1\n", 4,
       "more than 4 points in the drawing", &tiny},
  };
  Files files;
  files.bytes["a.png"] = palette_png();
  files.bytes["b.png"] = palette_png();
  files.bytes["damaged.png"] = damaged;
  files.bytes["truncated.png"] = truncated;
  files.bytes["text.png"] = {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'};
  files.bytes["big.png"] = encode_png(big);
  // A palette of two entries, and a pixel of index 2 or a transparency too many.
  const Png_Picture two_colours{.width = 2,
                                .height = 1,
                                .colour_type = PNG_COLOR_TYPE_PALETTE,
                                .samples = {0, 1},
                                .palette = {255, 0, 0, 0, 255, 0}};
  // Encoded with three palette entries so that a pixel can carry index 2; the PLTE is then swapped
  // for the two-entry one.
  Png_Picture index_2 = two_colours;
  index_2.samples = {0, 2};
  index_2.palette.insert(index_2.palette.end(), {0, 0, 255});
  files.bytes["beyond.png"] = with_chunk(encode_png(index_2), "PLTE", two_colours.palette);
  // A tRNS of three values goes before the IDAT of an image with a two-entry palette.
  files.bytes["long_trns.png"] = with_chunk(encode_png(two_colours), "tRNS", {255, 0, 128});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parse_drawing(c.text, "plan.drw", files.loader(),
                    c.limits != nullptr ? *c.limits : Drawing_Limits{});
      ADD_FAILURE() << "no error";
    } catch (const Drawing_Error& error) {
      // The file name given to the parser is carried into every error.
      EXPECT_EQ(error.file(), "plan.drw");
      EXPECT_EQ(error.line(), c.line);
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(DrawingFile, ChecksEveryImageHeaderBeforeDecodingAny) {
  Files files;
  files.bytes["a.png"] = palette_png();
  files.bytes["b.png"] = palette_png();
  Drawing_Limits small_budget;
  small_budget.max_decoded_image_bytes = 5;  // the palette image needs 4, two need 8
  const char* text = "lindram drawing 1\npage\nimage a.png 0 0 1 1\nimage b.png 0 0 1 1\n";
  try {
    parse_drawing(text, "plan.drw", files.loader(), small_budget, files.probe());
    ADD_FAILURE() << "no error";
  } catch (const Drawing_Error& error) {
    EXPECT_EQ(error.line(), 4);
    EXPECT_NE(std::string(error.what()).find("image 'b.png': decoded PNG would be beyond"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(files.loads, 0) << "nothing decoded before the budget was known to hold";

  // Within the budget each image is decoded once, after the whole text, as its header said.
  files.loads = files.probes = 0;
  // a.png is named twice and b.png once, giving one probe and one decode for each file: 2 and 2.
  const Drawing drawing = parse_drawing(
      "lindram drawing 1\npage\nimage a.png 0 0 1 1\nimage a.png 1 1 1 1\nimage b.png 0 0 1 1\n",
      "plan.drw", files.loader(), {}, files.probe());
  EXPECT_EQ(files.probes, 2);
  EXPECT_EQ(files.loads, 2);
  const auto& items = drawing.pages[0].items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(std::get<Placed_Image>(items[0].shape).image,
            std::get<Placed_Image>(items[1].shape).image);
  // The decoded size must equal what the header promised, so the budget counted the real size.
  EXPECT_EQ(std::get<Placed_Image>(items[2].shape).image->decoded_bytes(),
            read_png_header(palette_png()).decoded_bytes);

  // A damaged image is found when it is decoded, and told at the line that named it.
  auto damaged = palette_png();
  damaged[damaged.size() - 20] ^= 0x55;
  files.bytes["b.png"] = damaged;
  try {
    parse_drawing(
        "lindram drawing 1\npage\nimage b.png 0 0 1 1\nimage a.png 0 0 1 1\nimage b.png 1 1 1 1\n",
        "plan.drw", files.loader(), {}, files.probe());
    ADD_FAILURE() << "no error";
  } catch (const Drawing_Error& error) {
    EXPECT_EQ(error.line(), 3);
    EXPECT_NE(std::string(error.what()).find("image 'b.png': damaged PNG"), std::string::npos)
        << error.what();
  }
}

TEST(DrawingFile, ShowsAZeroByteOfTheTextEscaped) {
  Files files;
  // The length of 37 keeps the zero byte inside li\0ne and the newline after it.
  const std::string text("lindram drawing 1\npage\nli\0ne 0 0 1 1\n", 37);
  try {
    parse_drawing(text, "plan.drw", files.loader());
    ADD_FAILURE() << "no error";
  } catch (const Drawing_Error& error) {
    EXPECT_EQ(std::string(error.what()), "plan.drw:3: unknown command 'li\\x00ne'");
  }
}

TEST(DrawingFile, ReadsImagesBesideTheFileAndRefusesAMissingFile) {
  // The process id keeps parallel runs from sharing a folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("lindram_drawing_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "art");
  test::write_file((folder / "art" / "a.png").string(), palette_png());
  // The opening lines have no carriage returns. The image line appended next ends with \r\n, which
  // must be accepted.
  test::write_file((folder / "plan.drw").string(),
                   std::vector<uint8_t>{'l', 'i', 'n', 'd', 'r', 'a',  'm', ' ', 'd', 'r', 'a', 'w',
                                        'i', 'n', 'g', ' ', '1', '\n', 'p', 'a', 'g', 'e', '\n'});
  { std::ofstream(folder / "plan.drw", std::ios::app) << "image art/a.png 0 0 10 10\r\n"; }
  // The image path is read relative to the drawing file's folder.
  const auto drawing = read_drawing_file((folder / "plan.drw").string());
  EXPECT_EQ(std::get<Placed_Image>(drawing.pages[0].items[0].shape).image->width, 2);
  EXPECT_THROW(read_drawing_file((folder / "none.drw").string()), Drawing_Error);
  std::filesystem::remove_all(folder);
}

// One file named several ways (spellings, a symbolic and a hard link) is one image: its header
// read once, decoded once under the name first given, counted once against the budget (which
// holds two images here, not six), and placed with its identity; a copy is another image. An
// error of a file decoded once is told at the line that first names it, by that name.
TEST(DrawingFile, DecodesAFileNamedSeveralWaysOnce) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("lindram_names_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "img");
  test::write_file((folder / "img" / "a.png").string(), palette_png());
  test::write_file((folder / "img" / "b.png").string(), palette_png());
  std::filesystem::create_symlink("a.png", folder / "img" / "link.png");
  std::filesystem::create_hard_link(folder / "img" / "a.png", folder / "img" / "hard.png");
  // image_files gives a loader and a probe rooted at the folder.
  const Image_Files files = image_files(folder);
  std::vector<std::string> loaded;
  // Wraps the folder's loader to record each name it is asked to decode.
  const Image_Loader counted = [&files, &loaded](const std::string& name, const Png_Limits& png) {
    loaded.push_back(name);
    return files.load(name, png);
  };
  Drawing_Limits two_images;
  // Room for two decoded images, so the six placements of one file must count as one.
  two_images.max_decoded_image_bytes = 2 * read_png_header(palette_png()).decoded_bytes;
  const Drawing drawing = parse_drawing(
      "lindram drawing 1\npage\nimage img/a.png 0 0 1 1\nimage ./img/a.png 0 0 1 1\n"
      "image img//a.png 0 0 1 1\nimage img/link.png 0 0 1 1\nimage img/hard.png 0 0 1 1\n"
      "image img/b.png 0 0 1 1\nimage ./img/a.png 5 5 1 1\n",
      "plan.drw", counted, two_images, files.probe);
  // Only the first spelling of a.png and then b.png are decoded.
  EXPECT_EQ(loaded, (std::vector<std::string>{"img/a.png", "img/b.png"}));
  const auto& items = drawing.pages[0].items;
  ASSERT_EQ(items.size(), 7u);
  const auto& first = std::get<Placed_Image>(items[0].shape);
  ASSERT_TRUE(first.file_identity);
  // Items 1 to 4 and item 6 name a.png through other spellings or links. Item 5 is b.png, a copy.
  for (const size_t i : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{6}}) {
    const auto& placed = std::get<Placed_Image>(items[i].shape);
    EXPECT_EQ(placed.image, first.image) << i;
    EXPECT_EQ(placed.file_identity, first.file_identity) << i;
  }
  const auto& copy = std::get<Placed_Image>(items[5].shape);
  EXPECT_NE(copy.image, first.image);
  EXPECT_NE(copy.file_identity, first.file_identity);

  const Png_Picture two_colours{.width = 2,
                                .height = 1,
                                .colour_type = PNG_COLOR_TYPE_PALETTE,
                                .samples = {0, 2},
                                .palette = {255, 0, 0, 0, 255, 0, 0, 0, 255}};
  // The image has three palette entries when encoded and two after the PLTE swap, so pixel 1 holds
  // an index one past the palette.
  test::write_file((folder / "img" / "beyond.png").string(),
                   with_chunk(encode_png(two_colours), "PLTE", {255, 0, 0, 0, 255, 0}));
  std::filesystem::create_symlink("beyond.png", folder / "img" / "beyond_link.png");
  loaded.clear();
  try {
    parse_drawing(
        "lindram drawing 1\npage\nimage img/beyond_link.png 0 0 1 1\n"
        "image ./img/beyond.png 0 0 1 1\n",
        "plan.drw", counted, {}, files.probe);
    ADD_FAILURE() << "no error";
  } catch (const Drawing_Error& error) {
    EXPECT_EQ(std::string(error.what()),
              "plan.drw:3: image 'img/beyond_link.png': pixel 1, 0 has palette index 2, beyond "
              "the palette's 2 entries");
  }
  // The file is decoded once although it is named twice.
  EXPECT_EQ(loaded.size(), 1u);
  std::filesystem::remove_all(folder);
}

// The header of a PNG file is read from the file's start; chunks before the pixels that reach
// past it are read from the whole file, with the same answer as the whole file's bytes give.
TEST(PngImage, FileHeaderIsTheWholeFilesWhereverItsChunksEnd) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("lindram_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<uint8_t> text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  // The keyword and a zero separator, then x bytes up to 200 KiB in all.
  text.resize(size_t{200} << 10, 'x');
  const std::vector<uint8_t> long_start = with_chunk(palette_png(), "tEXt", text);
  std::vector<uint8_t> cut = long_start;
  // Cut at 100 KiB, inside the text chunk.
  cut.resize(size_t{100} << 10);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool refused;
  };
  // with_chunk places the tRNS before the IDAT, after the 200 KiB text chunk, so the file's start
  // alone cannot reveal it.
  const Case cases[] = {
      {"a text chunk of 200 KiB first", long_start, false},
      {"a tRNS longer than the palette after it", with_chunk(long_start, "tRNS", {1, 2, 3, 4, 5}),
       true},
      {"the file cut inside the text chunk", cut, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / "a.png").string();
    test::write_file(path, c.bytes);
    std::string whole;
    Png_Header expected;
    // The whole-buffer reader gives the expected header or message, and refused cases must throw
    // here too.
    try {
      expected = read_png_header(c.bytes);
    } catch (const Png_Error& error) {
      whole = error.what();
    }
    EXPECT_EQ(whole.empty(), !c.refused) << whole;
    try {
      // The file reader must agree with it: the same header when the file is accepted and the same
      // message when it is refused.
      const Png_Header header = read_png_file_header(path);
      EXPECT_EQ(whole, "");
      EXPECT_EQ(header.width, expected.width);
      EXPECT_EQ(header.height, expected.height);
      EXPECT_EQ(header.decoded_bytes, expected.decoded_bytes);
    } catch (const Png_Error& error) {
      EXPECT_NE(whole, "");
      EXPECT_EQ(std::string(error.what()), whole);
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(PngImage, DecodesEachColourTypeWithItsTransparency) {
  struct Case {
    const char* name;
    Png_Picture picture;
    Png_Image::Kind kind;
    std::vector<uint32_t> rgba;  // pixels, top row first
  };
  const uint32_t opaque = 0xFF000000u;
  // In the 2-bit palette case, the byte 00 01 10 00 holds indexes 0, 1 and 2. tRNS has two values,
  // so index 1 is transparent and index 2, past its end, is opaque. In the 16-bit grey case the
  // key 0x1234 makes the first pixel transparent, and only the high byte of each sample reaches
  // the colour.
  const std::vector<Case> cases{
      {"palette 2 bits with tRNS",
       {.width = 3,
        .height = 1,
        .colour_type = PNG_COLOR_TYPE_PALETTE,
        .bit_depth = 2,
        .samples = {0b00011000},
        .palette = {255, 0, 0, 0, 255, 0, 0, 0, 255},
        .trns = {255, 0}},
       Png_Image::Kind::indexed,
       {pack_rgba(255, 0, 0, 255), pack_rgba(0, 255, 0, 0), pack_rgba(0, 0, 255, 255)}},
      {"grey 1 bit",
       {.width = 2,
        .height = 1,
        .colour_type = PNG_COLOR_TYPE_GRAY,
        .bit_depth = 1,
        .samples = {0b10000000}},
       Png_Image::Kind::indexed,
       {opaque | 0xFFFFFF, opaque}},
      {"grey 16 bits with a key",
       {.width = 2,
        .height = 1,
        .colour_type = PNG_COLOR_TYPE_GRAY,
        .bit_depth = 16,
        .samples = {0x12, 0x34, 0x80, 0x00},
        .trns = {0x12, 0x34}},
       Png_Image::Kind::indexed,
       {pack_rgba(0x12, 0x12, 0x12, 0), pack_rgba(0x80, 0x80, 0x80, 255)}},
      {"grey and alpha",
       {.width = 1,
        .height = 2,
        .colour_type = PNG_COLOR_TYPE_GRAY_ALPHA,
        .samples = {10, 0, 20, 200}},
       Png_Image::Kind::indexed,
       {pack_rgba(10, 10, 10, 0), pack_rgba(20, 20, 20, 200)}},
      {"RGB",
       {.width = 1, .height = 1, .colour_type = PNG_COLOR_TYPE_RGB, .samples = {1, 2, 3}},
       Png_Image::Kind::rgb,
       {pack_rgba(1, 2, 3, 255)}},
      {"RGB with a key",
       {.width = 2,
        .height = 1,
        .colour_type = PNG_COLOR_TYPE_RGB,
        .samples = {1, 2, 3, 4, 5, 6},
        .trns = {0, 4, 0, 5, 0, 6}},
       Png_Image::Kind::rgb,
       {pack_rgba(1, 2, 3, 255), pack_rgba(4, 5, 6, 0)}},
      {"RGBA 16 bits, interlaced",
       {.width = 1,
        .height = 1,
        .colour_type = PNG_COLOR_TYPE_RGBA,
        .bit_depth = 16,
        .samples = {1, 0, 2, 0, 3, 0, 4, 0},
        .interlaced = true},
       Png_Image::Kind::rgb,
       {pack_rgba(1, 2, 3, 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Png_Image image = decode_png(encode_png(c.picture));
    EXPECT_EQ(image.kind, c.kind);
    // The size is checked before indexing, so a wrong size cannot read past the expected list.
    ASSERT_EQ(static_cast<size_t>(image.width * image.height), c.rgba.size());
    for (int32_t y = 0; y < image.height; ++y) {
      for (int32_t x = 0; x < image.width; ++x) {
        // Expected pixels are listed top row first, at y * width + x.
        EXPECT_EQ(image.rgba(x, y), c.rgba[static_cast<size_t>(y * image.width + x)])
            << x << ", " << y;
      }
    }
  }
}

// The image data of a PNG: what its IDAT chunks hold, in their order.
std::vector<uint8_t> image_data(const std::vector<uint8_t>& png) {
  std::vector<uint8_t> data;
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length =
        size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3];
    if (std::equal(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                   png.begin() + static_cast<std::ptrdiff_t>(at + 8), "IDAT")) {
      const auto from = png.begin() + static_cast<std::ptrdiff_t>(at + 8);
      data.insert(data.end(), from, from + static_cast<std::ptrdiff_t>(length));
    }
    at += length + 12;
  }
  return data;
}

// The PNG with its image data replaced by `data`, in IDAT chunks of 8 KiB at most.
std::vector<uint8_t> with_image_data(const std::vector<uint8_t>& png,
                                     const std::vector<uint8_t>& data) {
  // Needs an IDAT, since this search does not stop at the end of the data. Everything before the
  // first IDAT is kept, and everything from it on is replaced by the new IDATs and an IEND.
  size_t at = 8;
  while (!std::equal(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     png.begin() + static_cast<std::ptrdiff_t>(at + 8), "IDAT")) {
    at += (size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 |
           png[at + 3]) +
          12;
  }
  std::vector<uint8_t> out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
  // 20000 bytes give chunks of 8192, 8192 and 3616; empty data gives no IDAT, only IEND.
  for (size_t from = 0; from < data.size(); from += 8192) {
    const auto first = data.begin() + static_cast<std::ptrdiff_t>(from);
    const auto size = static_cast<std::ptrdiff_t>(std::min<size_t>(8192, data.size() - from));
    const std::vector<uint8_t> chunk = chunk_bytes("IDAT", {first, first + size});
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  const std::vector<uint8_t> end = chunk_bytes("IEND", {});
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

std::vector<uint8_t> inflated(const std::vector<uint8_t>& data) {
  // Decompresses one zlib stream 4096 output bytes at a time, until inflate stops returning Z_OK.
  // Anything other than the stream's end fails the test.
  z_stream stream{};
  EXPECT_EQ(inflateInit(&stream), Z_OK);
  std::vector<uint8_t> out;
  uint8_t buffer[4096];
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
  }
  EXPECT_EQ(result, Z_STREAM_END);
  inflateEnd(&stream);
  return out;
}

// One zlib stream of `data` and then `zeros` zero bytes.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, size_t zeros = 0) {
  // The zeros are fed from one 1 MiB block, so even 64 MiB of them never sits in memory
  // uncompressed.
  z_stream stream{};
  EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
  std::vector<uint8_t> out;
  const std::vector<uint8_t> zero_block(size_t{1} << 20);
  uint8_t buffer[65536];
  const auto feed = [&](const uint8_t* bytes, size_t size, int flush) {
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = static_cast<uInt>(size);
    // Repeats while the output buffer came back full or input is left. This takes all the input
    // and, with Z_FINISH, flushes the rest of the stream.
    do {
      stream.next_out = buffer;
      stream.avail_out = sizeof buffer;
      deflate(&stream, flush);
      out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0 || stream.avail_in != 0);
  };
  feed(data.data(), data.size(), Z_NO_FLUSH);
  for (size_t left = zeros; left > 0;) {
    const size_t size = std::min(left, zero_block.size());
    feed(zero_block.data(), size, Z_NO_FLUSH);
    left -= size;
  }
  // Z_FINISH with no new input ends the stream.
  feed(nullptr, 0, Z_FINISH);
  deflateEnd(&stream);
  return out;
}

void expect_same_pixels(const Png_Image& image, const Png_Image& expected) {
  // An ASSERT returns from this helper only, at the first difference.
  ASSERT_EQ(image.width, expected.width);
  ASSERT_EQ(image.height, expected.height);
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      ASSERT_EQ(image.rgba(x, y), expected.rgba(x, y)) << x << ", " << y;
    }
  }
}

// Image data past what the picture needs is passed over as libpng's warnings allow, without
// inflating it (64 MiB of zeros here, past every row); image data that ends before the last row
// is refused.
TEST(PngImage, PassesOverImageDataPastThePictureAndRefusesTooLittle) {
  for (const bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
    Png_Picture picture{.width = 13, .height = 7, .colour_type = PNG_COLOR_TYPE_RGB};
    for (size_t i = 0; i < 13 * 7 * 3; ++i) picture.samples.push_back(static_cast<uint8_t>(i * 7));
    picture.interlaced = interlaced;
    const std::vector<uint8_t> png = encode_png(picture);
    const Png_Image expected = decode_png(png);
    // The raw rows with their filter bytes, as the encoder compressed them. Without interlacing,
    // 13 x 7 RGB gives 7 rows of 1 + 39 bytes, 280 in all.
    const std::vector<uint8_t> rows = inflated(image_data(png));
    // A complete stream of the rows, followed in the same image data by a second stream of 1 MiB
    // of zeros.
    std::vector<uint8_t> two_streams = deflated(rows);
    const std::vector<uint8_t> second = deflated({}, size_t{1} << 20);
    two_streams.insert(two_streams.end(), second.begin(), second.end());
    expect_same_pixels(decode_png(with_image_data(png, deflated(rows, size_t{64} << 20))),
                       expected);
    expect_same_pixels(decode_png(with_image_data(png, two_streams)), expected);

    // Too little: a stream that ends a byte short, a stream cut in half, and a stream whose
    // second block, after half the rows, is of no known type.
    std::vector<uint8_t> short_rows = rows;
    short_rows.pop_back();
    std::vector<uint8_t> cut = deflated(rows);
    cut.resize(cut.size() / 2);
    const size_t half = rows.size() / 2;
    // A zlib header and one stored block. The block's length and its complement, each two bytes
    // little-endian, are followed by the first half of the rows; 280 bytes of rows give a length
    // of 140.
    std::vector<uint8_t> broken{0x78,
                                0x01,
                                0x00,
                                static_cast<uint8_t>(half),
                                static_cast<uint8_t>(half >> 8),
                                static_cast<uint8_t>(~half),
                                static_cast<uint8_t>(~half >> 8)};
    broken.insert(broken.end(), rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(half));
    broken.push_back(0x07);
    // Each of the three must fail as a damaged PNG.
    for (const auto& data : {deflated(short_rows), cut, broken}) {
      try {
        decode_png(with_image_data(png, data));
        ADD_FAILURE() << "no error";
      } catch (const Png_Error& error) {
        EXPECT_NE(std::string(error.what()).find("damaged PNG"), std::string::npos) << error.what();
      }
    }
  }
}

// A PNG of `head`, then chunks of generated data (held by no one), then `tail`: what a reader
// asks of it is counted.
class Padded_Source final : public Png_Source {
 public:
  // `tail` at the end; chunks of `type` and `length` bytes of 'x' before it, `after` of them
  // after the first `tail_split` bytes of the tail.
  Padded_Source(std::vector<uint8_t> head, std::vector<uint8_t> tail, size_t tail_split,
                const char* type, uint32_t length, int before, int after)
      : m_tail(std::move(tail)), m_tail_split(tail_split), m_length(length) {
    // The parts in order are the head, `before` padding chunks, the first tail_split bytes of the
    // tail, `after` padding chunks and the rest of the tail.
    m_parts.push_back({std::move(head), false});
    // Each padding chunk is its data length plus 12 bytes of length, type and check sum.
    const uint64_t chunk_size = uint64_t{12} + length;
    std::vector<uint8_t> header(8);
    for (int i = 0; i < 4; ++i)
      header[static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
    std::copy(type, type + 4, header.begin() + 4);
    // The check sum of the type and then the data is computed in 1 MiB blocks of x, so the data is
    // never held whole. Every padding chunk shares it.
    uLong sum = crc32(0, header.data() + 4, 4);
    const std::vector<uint8_t> block(size_t{1} << 20, 'x');
    for (uint64_t left = length; left > 0;) {
      const auto n = static_cast<uInt>(std::min<uint64_t>(left, block.size()));
      sum = crc32(sum, block.data(), n);
      left -= n;
    }
    m_chunk_header = header;
    for (int i = 0; i < 4; ++i) m_check_sum.push_back(static_cast<uint8_t>(sum >> (24 - 8 * i)));
    for (int i = 0; i < before; ++i) m_parts.push_back({{}, true});
    m_parts.push_back(
        {{m_tail.begin(), m_tail.begin() + static_cast<std::ptrdiff_t>(tail_split)}, false});
    for (int i = 0; i < after; ++i) m_parts.push_back({{}, true});
    m_parts.push_back(
        {{m_tail.begin() + static_cast<std::ptrdiff_t>(tail_split), m_tail.end()}, false});
    // The size counts padding chunks at their full length, although their bytes are never stored.
    for (const Part& part : m_parts) m_size += part.padding ? chunk_size : part.bytes.size();
  }

  // Ends the source `bytes` early.
  void cut(uint64_t bytes) { m_size -= bytes; }

  [[nodiscard]] uint64_t size() const override { return m_size; }
  int64_t read_at(uint64_t offset, uint8_t* out, size_t count) override {
    // The largest count asked for in one call, to be compared with png_read_piece.
    largest_read = std::max(largest_read, count);
    size_t done = 0;
    uint64_t part_start = 0;
    for (const Part& part : m_parts) {
      const uint64_t part_size = part.padding ? uint64_t{12} + m_length : part.bytes.size();
      // Works byte by byte. A padding byte comes from the stored header for the first 8, from the
      // stored check sum for the last 4, and is x between them. Reads stop at m_size, so after cut
      // the source ends short and read_at returns less than count.
      while (done < count && offset + done < m_size && offset + done < part_start + part_size) {
        const uint64_t at = offset + done - part_start;
        uint8_t byte = 'x';
        if (!part.padding) {
          byte = part.bytes[at];
        } else if (at < 8) {
          byte = m_chunk_header[at];
        } else if (at >= 8 + uint64_t{m_length}) {
          byte = m_check_sum[at - 8 - m_length];
        }
        out[done++] = byte;
      }
      part_start += part_size;
    }
    // Counts the bytes delivered, not the bytes asked for.
    bytes_read += done;
    return static_cast<int64_t>(done);
  }

  size_t largest_read = 0;
  uint64_t bytes_read = 0;

 private:
  struct Part {
    std::vector<uint8_t> bytes;
    bool padding;
  };
  std::vector<uint8_t> m_tail;
  size_t m_tail_split;
  uint32_t m_length;
  std::vector<uint8_t> m_chunk_header;
  std::vector<uint8_t> m_check_sum;
  std::vector<Part> m_parts;
  uint64_t m_size = 0;
};

// Where a PNG's first chunk of `type` starts.
size_t chunk_at(const std::vector<uint8_t>& png, const char* type) {
  // Assumes the chunk exists, since the walk does not stop at the end of the data.
  size_t at = 8;
  while (!std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) {
    at += (size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 |
           png[at + 3]) +
          12;
  }
  return at;
}

// A PNG padded with chunks that make no pixels, 4 x 64 MiB before its image data and 32 MiB of a
// kind libpng does not know between that and its end, is read a piece at a time: the reader
// holds no more than a piece of it, and reads little of it, passing over the padding by its
// length. A file that ends inside the padding is still refused.
TEST(PngImage, PassesOverLargeChunksReadingABoundedPiece) {
  Png_Picture picture{.width = 40, .height = 30, .colour_type = PNG_COLOR_TYPE_RGB};
  for (size_t i = 0; i < 40 * 30 * 3; ++i) picture.samples.push_back(static_cast<uint8_t>(i * 13));
  const std::vector<uint8_t> png = encode_png(picture);
  const Png_Image expected = decode_png(png);
  const size_t idat = chunk_at(png, "IDAT");
  const std::vector<uint8_t> head(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(idat));
  const std::vector<uint8_t> tail(png.begin() + static_cast<std::ptrdiff_t>(idat), png.end());
  // The IEND chunk is the last 12 bytes, so splitting the tail there puts the `after` padding
  // between the image data and IEND.
  const size_t end = tail.size() - 12;  // IEND
  // Four text chunks of 64 MiB go before the image data. The other source has one 32 MiB chunk
  // whose lowercase first letter marks it ancillary under the PNG rules.
  Padded_Source before(head, tail, 0, "tEXt", uint32_t{64} << 20, 4, 0);
  Padded_Source after(head, tail, end, "prVt", uint32_t{32} << 20, 0, 1);
  for (Padded_Source* source : {&before, &after}) {
    SCOPED_TRACE(source == &before ? "before the image data" : "after it");
    const Png_Header header = read_png_header(*source);
    EXPECT_EQ(header.width, 40);
    // Decoded bytes are 4 per pixel even for RGB: 40 x 30 x 4 = 4800.
    EXPECT_EQ(header.decoded_bytes, 40u * 30u * 4u);
    expect_same_pixels(decode_png(*source), expected);
    EXPECT_LE(source->largest_read, png_read_piece);
    // For the first source this means less than 1 MiB read out of more than 256 MiB.
    EXPECT_LT(source->bytes_read, uint64_t{1} << 20) << "of " << source->size();
  }
  Padded_Source cut(head, tail, end, "tEXt", uint32_t{1} << 20, 0, 1);
  // Takes 116 bytes off: IEND's 12, the padding chunk's 4-byte check sum and 100 bytes of its
  // data.
  cut.cut(12 + 4 + 100);  // no IEND, no check sum, and 100 bytes of the padding's data gone
  try {
    decode_png(cut);
    ADD_FAILURE() << "no error";
  } catch (const Png_Error& error) {
    EXPECT_STREQ(error.what(), "damaged PNG: the file ends too early");
  }
}

// Chunks that make no pixels are passed over unread (a text that inflates to 8 MiB, before and
// after the image data); a chunk of an unknown critical kind is refused wherever it stands.
TEST(PngImage, PassesOverChunksThatMakeNoPixelsAndRefusesUnknownCriticalOnes) {
  const std::vector<uint8_t> png = palette_png();
  const Png_Image expected = decode_png(png);
  // The keyword and a zero separator, then a compression method byte of zero before the compressed
  // text.
  std::vector<uint8_t> text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  // 8 MiB of zeros compress to little, so the chunk is small although inflating it would make 8
  // MiB.
  const std::vector<uint8_t> zeros = deflated({}, size_t{8} << 20);
  text.insert(text.end(), zeros.begin(), zeros.end());
  const std::vector<uint8_t> end = chunk_bytes("IEND", {});
  // Puts a chunk just before IEND, which is the last 12 bytes.
  const auto before_end = [&png, &end](const std::vector<uint8_t>& chunk) {
    std::vector<uint8_t> out(png.begin(), png.end() - static_cast<std::ptrdiff_t>(end.size()));
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), end.begin(), end.end());
    return out;
  };
  expect_same_pixels(decode_png(before_end(chunk_bytes("zTXt", text))), expected);
  expect_same_pixels(decode_png(with_chunk(png, "zTXt", text)), expected);
  // ABCD's uppercase first letter marks it critical under the PNG rules, and it is refused both
  // before the image data and after it.
  for (const auto& refused : {with_chunk(png, "ABCD", {1}), before_end(chunk_bytes("ABCD", {1}))}) {
    try {
      decode_png(refused);
      ADD_FAILURE() << "no error";
    } catch (const Png_Error& error) {
      EXPECT_STREQ(error.what(), "damaged PNG: ABCD: unhandled critical chunk");
    }
  }
}

// The interlaced rows of every pass land where the same picture's plain rows do, whichever
// passes a small picture leaves empty.
TEST(PngImage, DecodesInterlacedPicturesOfAnySize) {
  // Adam7 interlacing splits a picture into seven passes. Sizes such as 1 x 1 leave all but the
  // first pass empty, and each size must match the plain decode.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{
           {1, 1}, {1, 5}, {5, 1}, {2, 3}, {3, 2}, {4, 4}, {9, 11}, {17, 8}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Png_Picture picture{.width = width, .height = height, .colour_type = PNG_COLOR_TYPE_GRAY};
    for (int i = 0; i < width * height; ++i) picture.samples.push_back(static_cast<uint8_t>(i + 1));
    const Png_Image plain = decode_png(encode_png(picture));
    picture.interlaced = true;
    expect_same_pixels(decode_png(encode_png(picture)), plain);
  }
}

}  // namespace
}  // namespace lindram::host
