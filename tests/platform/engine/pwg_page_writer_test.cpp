// The engine's PWG Raster writer held against libcups' writer: every page is written by both, from
// the same pixels, and must give the same bytes and decode (with libcups' reader) to the same rows.
#include "platform/engine/pwg_page_writer.h"

#include <cups/raster.h>
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "tests/support/pwg_reader.h"

namespace {

using lindram::test::Pwg_Stream;
using lindram::test::read_pwg;
using Bytes = std::vector<std::uint8_t>;

// A page as the engine receives it: rows of R, G, B, x pixels as the bands carry them.
struct Page {
  int width = 0;       // of the page
  int height = 0;      // of the page; 0: settled by the rows sent
  int band_width = 0;  // of the bands
  bool colour = true;
  std::vector<Bytes> rows;  // the rows sent, band_width pixels each
};

ssize_t append_to(void* context, unsigned char* buffer, std::size_t length) {
  auto* out = static_cast<Bytes*>(context);
  out->insert(out->end(), buffer, buffer + length);
  return static_cast<ssize_t>(length);
}

// The page's rows in its colour space, made the page's width and height as the engine makes them.
Bytes page_rows(const Page& page, int width, int height) {
  const std::size_t channels = page.colour ? 3 : 1;
  const auto w = static_cast<std::size_t>(width);
  Bytes out(w * channels * static_cast<std::size_t>(height), 255);
  for (int y = 0; y < std::min<int>(height, static_cast<int>(page.rows.size())); ++y) {
    for (int x = 0; x < std::min(width, page.band_width); ++x) {
      const std::uint8_t* p =
          &page.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x) * 4];
      std::uint8_t* q =
          &out[(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * channels];
      if (page.colour) {
        std::memcpy(q, p, 3);
      } else {
        *q = static_cast<std::uint8_t>((30 * p[0] + 59 * p[1] + 11 * p[2]) / 100);
      }
    }
  }
  return out;
}

// What libcups' writer makes of the page under the header that `ours` declares.
Bytes libcups_stream(const Page& page, const cups_page_header2_t& declared) {
  cups_page_header2_t header = declared;
  Bytes out;
  cups_raster_t* raster = cupsRasterOpenIO(&append_to, &out, CUPS_RASTER_WRITE_PWG);
  EXPECT_NE(raster, nullptr);
  EXPECT_NE(cupsRasterWriteHeader2(raster, &header), 0u);
  Bytes rows =
      page_rows(page, static_cast<int>(header.cupsWidth), static_cast<int>(header.cupsHeight));
  // Row by row, as a filter would hand them over.
  for (unsigned y = 0; y < header.cupsHeight; ++y) {
    EXPECT_EQ(cupsRasterWritePixels(
                  raster, rows.data() + static_cast<std::size_t>(y) * header.cupsBytesPerLine,
                  header.cupsBytesPerLine),
              header.cupsBytesPerLine);
  }
  cupsRasterClose(raster);
  return out;
}

struct Setting {
  const char* name;
  int threads;
  int block_rows;
};
constexpr Setting settings[] = {
    {"on the caller's thread", 0, 0},
    {"one thread, blocks of one row", 1, 1},
    {"three threads, blocks of three rows", 3, 3},
    {"two threads, blocks of 7 rows", 2, 7},
    {"four threads, blocks of 256 rows", 4, 256},
};

Bytes write_ours(const Page& page, const Setting& setting) {
  engine::Pwg_Page_Format format;
  format.width = page.width;
  format.height = page.height;
  format.resolution_x = format.resolution_y = 720;
  format.colour = page.colour;
  format.media_type = "stationery";
  format.encoder_threads = setting.threads;
  format.block_rows = setting.block_rows;
  engine::Pwg_Page_Writer writer(format);
  Bytes out;
  const auto sink = [&out](std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  // Two rows a band, as the driver sends them, the last band of one row where the count is odd;
  // the band's memory is reused, as the driver's is.
  Bytes band(static_cast<std::size_t>(page.band_width) * 8);
  for (std::size_t y = 0; y < page.rows.size(); y += 2) {
    const int rows = y + 1 < page.rows.size() ? 2 : 1;
    for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
      std::copy(page.rows[y + r].begin(), page.rows[y + r].end(),
                band.begin() +
                    static_cast<std::ptrdiff_t>(r * static_cast<std::size_t>(page.band_width) * 4));
    }
    writer.add_band(band.data(), static_cast<std::size_t>(page.band_width) * 4, page.band_width,
                    rows);
    std::fill(band.begin(), band.end(), 0xA5);
    if (writer.ready() > 4096) writer.collect(sink);
  }
  writer.finish();
  writer.collect(sink);
  EXPECT_FALSE(writer.failed());
  return out;
}

void expect_as_libcups(const Page& page) {
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.name);
    const Bytes ours = write_ours(page, setting);
    const Pwg_Stream decoded = read_pwg(ours);
    ASSERT_TRUE(decoded.complete);
    ASSERT_EQ(decoded.pages.size(), 1u);
    const cups_page_header2_t& header = decoded.pages[0].header;
    EXPECT_EQ(decoded.pages[0].pixels, page_rows(page, static_cast<int>(header.cupsWidth),
                                                 static_cast<int>(header.cupsHeight)));
    const Bytes theirs = libcups_stream(page, header);
    ASSERT_EQ(ours.size(), theirs.size());
    const auto differ = std::mismatch(ours.begin(), ours.end(), theirs.begin());
    EXPECT_TRUE(differ.first == ours.end())
        << "first difference at byte " << (differ.first - ours.begin());
  }
}

Bytes pixel(std::uint32_t rgb, std::uint8_t fourth = 0) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb), fourth};
}

// A row of runs of the given lengths, in colours that follow `colours` in turn.
Bytes row_of_runs(const std::vector<int>& lengths, const std::vector<std::uint32_t>& colours) {
  Bytes row;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const Bytes p = pixel(colours[i % colours.size()]);
    for (int n = 0; n < lengths[i]; ++n) row.insert(row.end(), p.begin(), p.end());
  }
  return row;
}

Page page_of(std::vector<Bytes> rows, bool colour = true) {
  Page page;
  page.band_width = page.width = static_cast<int>(rows.at(0).size() / 4);
  page.height = static_cast<int>(rows.size());
  page.colour = colour;
  page.rows = std::move(rows);
  return page;
}

TEST(PwgPageWriter, RunsWithinARowAsLibcupsWritesThem) {
  // Runs of one pixel repeated and of pixels as they are, of lengths around the stream's limit
  // of 128 and around the 4 and 16 pixels the comparisons take at a time, starting at every
  // offset; the last pixel alone, in a pair, after a run.
  const std::vector<std::uint32_t> two = {0xFFFFFF, 0x102030};
  std::vector<Bytes> rows;
  for (const int length : {1, 2, 3, 4, 5, 15, 16, 17, 127, 128, 129, 130, 255, 256, 257, 300}) {
    for (const int offset : {0, 1, 2, 3, 5}) {
      rows.push_back(row_of_runs({offset, length, 411 - offset - length}, two));
    }
  }
  // Pixels that all differ, for runs of pixels as they are: 1 to 300 of them, then a run.
  for (const int length : {1, 2, 127, 128, 129, 256, 257, 300, 409, 410, 411}) {
    Bytes row;
    for (int x = 0; x < 411; ++x) {
      const Bytes p =
          pixel(x < length ? 0x010000u * static_cast<std::uint32_t>(x % 200) + 7u : 0x808080u);
      row.insert(row.end(), p.begin(), p.end());
    }
    rows.push_back(row);
  }
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "grey");
    expect_as_libcups(page_of(rows, colour));
  }
}

TEST(PwgPageWriter, RepeatedRowsAcrossBandsAndBlocksAsLibcupsWritesThem) {
  // Stretches of equal rows of 1, 2, 255, 256, 257 and 600 rows, which cross every block edge
  // of the settings and the stream's limit of 256 rows a line.
  std::vector<Bytes> rows;
  std::uint32_t colour = 0x204060;
  for (const int count : {1, 2, 255, 1, 256, 257, 3, 600, 1, 1, 2}) {
    const Bytes row = row_of_runs({7, 1, 30}, {colour, 0xFFFFFF, colour + 1});
    for (int n = 0; n < count; ++n) rows.push_back(row);
    colour += 0x010203;
  }
  expect_as_libcups(page_of(rows));
}

TEST(PwgPageWriter, RowsHeldAgainstTheRowBeforeAsLibcupsWritesThem) {
  // A band's rows are held against the row before by its pixels within the band and by its
  // encoding across bands, and a row that changes is encoded before it is held: rows that
  // differ from the one before in only one pixel (the first, one in a run of pixels as they are,
  // the last) or only in the fourth byte, in stretches of repeats and of changes, with each
  // kind of row on both sides of a band's edge.
  // A narrow row, whose line is long beside it, is held by a copy of its pixels; a wide one of
  // long runs by its line.
  for (const int tail : {0, 2000}) {
    SCOPED_TRACE(tail == 0 ? "narrow" : "wide");
    std::vector<int> runs = {40, 1, 1, 1, 30, 3, 2};
    if (tail > 0) runs.push_back(tail);
    const std::vector<std::uint32_t> colours = {0xFFFFFF, 0x102030, 0x405060, 0x708090};
    const Bytes base = row_of_runs(runs, colours);
    const auto with = [&base](std::size_t pixel_at, std::uint8_t byte, std::uint8_t value) {
      Bytes row = base;
      row[pixel_at * 4 + byte] = value;
      return row;
    };
    const std::size_t last = base.size() / 4 - 1;
    // Pixels 40 to 42 go as they are.
    const std::vector<Bytes> kinds = {with(0, 0, 0xFE),  with(40, 1, 0x21),   with(41, 1, 0x21),
                                      with(42, 2, 0x61), with(last, 2, 0x60), with(7, 3, 9),
                                      with(42, 3, 1),    with(last, 3, 0xEE)};
    // Each kind after one to four rows like the base, so at either row of a band and after a
    // repeat or a change, then repeated, then followed by the base again.
    std::vector<Bytes> rows;
    for (const Bytes& kind : kinds) {
      for (int lead = 1; lead <= 4; ++lead) {
        for (int n = 0; n < lead; ++n) rows.push_back(base);
        rows.push_back(kind);
        rows.push_back(kind);
      }
    }
    for (const bool colour : {true, false}) {
      SCOPED_TRACE(colour ? "colour" : "grey");
      expect_as_libcups(page_of(rows, colour));
    }
  }
}

TEST(PwgPageWriter, PagesOfEveryShapeAsLibcupsWritesThem) {
  std::mt19937 random(42);
  // Rows of random runs in a few colours, of which some repeat the row before; grey colours
  // that meet (a pure red and its grey) repeat only on a grey page.
  const auto random_page = [&](int width, int rows, bool colour) {
    const std::vector<std::uint32_t> palette = {0xFFFFFF, 0x000000, 0xFF0000,
                                                0x4C4C4C, 0x123456, 0x123457};
    std::vector<Bytes> page_rows;
    for (int y = 0; y < rows; ++y) {
      if (y > 0 && random() % 3 == 0) {
        page_rows.push_back(page_rows.back());
        continue;
      }
      Bytes row;
      while (static_cast<int>(row.size()) < width * 4) {
        const int run = std::array{1, 1, 2, 3, 4, 5, 127, 128, 129}[random() % 9];
        const Bytes p = pixel(palette[random() % palette.size()],
                              static_cast<std::uint8_t>(random()));  // a fourth byte not 0
        for (int n = 0; n < run && static_cast<int>(row.size()) < width * 4; ++n) {
          row.insert(row.end(), p.begin(), p.end());
        }
      }
      page_rows.push_back(row);
    }
    return page_of(page_rows, colour);
  };
  struct Shape {
    const char* name;
    int width;
    int rows;
  };
  constexpr Shape shapes[] = {{"one pixel", 1, 5},    {"one row", 37, 1},      {"two rows", 2, 2},
                              {"odd width", 131, 41}, {"three pixels", 3, 17}, {"wide", 1001, 23}};
  for (const Shape& shape : shapes) {
    for (const bool colour : {true, false}) {
      SCOPED_TRACE(std::string(shape.name) + (colour ? ", colour" : ", grey"));
      expect_as_libcups(random_page(shape.width, shape.rows, colour));
    }
  }

  // The page's size settled elsewhere than by the bands: narrower bands padded with white, wider
  // ones cut, rows never sent written white, rows past the page dropped; and a page held until
  // its last row tells its height.
  Page narrow = random_page(20, 9, true);
  narrow.width = 27;
  narrow.height = 14;
  Page wide = random_page(40, 9, true);
  wide.width = 33;
  wide.height = 6;
  Page held = random_page(25, 7, true);
  held.width = held.height = 0;
  for (const Page* page : {&narrow, &wide, &held}) expect_as_libcups(*page);
}

// Running out of memory while a page is encoded, on an encoding thread or on the caller's: the
// failure is thrown on the caller's thread, from the call that joins the failed block or encodes
// the band, and again from every later call; the writer then goes without waiting on anything.
TEST(PwgPageWriter, RunningOutOfMemoryWhileEncodingIsThrownToTheCaller) {
  std::vector<Bytes> rows;
  for (int y = 0; y < 240; ++y) rows.push_back(row_of_runs({y % 13 + 1, 50}, {0x102030, 0xFFFFFF}));
  const Page page = page_of(rows);
  // The first encoding, one in the middle of the page, and the last block or band.
  for (const Setting& setting : settings) {
    // Bands of two rows on the caller's thread, else blocks.
    const int encodings =
        setting.threads == 0 ? 120 : (240 + setting.block_rows - 1) / setting.block_rows;
    for (const int failing : {1, (encodings + 1) / 2, encodings}) {
      SCOPED_TRACE(testing::Message() << setting.name << ", failing encoding " << failing);
      engine::Pwg_Page_Format format;
      format.width = page.width;
      format.height = page.height;
      format.resolution_x = format.resolution_y = 720;
      format.media_type = "stationery";
      format.encoder_threads = setting.threads;
      format.block_rows = setting.block_rows;
      engine::fail_encoding(failing);
      {
        engine::Pwg_Page_Writer writer(format);
        bool thrown = false;
        for (std::size_t y = 0; y < rows.size() && !thrown; y += 2) {
          Bytes band = rows[y];
          band.insert(band.end(), rows[y + 1].begin(), rows[y + 1].end());
          try {
            writer.add_band(band.data(), band.size() / 2, page.width, 2);
          } catch (const std::bad_alloc&) {
            thrown = true;
          }
        }
        if (!thrown) {
          EXPECT_THROW(writer.finish(), std::bad_alloc);
        }
        const Bytes band(static_cast<std::size_t>(page.width) * 4, 0);
        EXPECT_THROW(writer.add_band(band.data(), band.size(), page.width, 1), std::bad_alloc);
        EXPECT_THROW(writer.finish(), std::bad_alloc);
      }
      engine::fail_encoding(0);
    }
  }
}

}  // namespace
