// The PWG Raster encoder's loops over a row's pixels: every width of vectors the processor has
// against the plain reference, on rows whose runs start and end at every place within a vector
// and last every length up to a few vectors, and the reference against libcups' writer or the
// plain rule.
#include "platform/engine/pwg_row_kernels.h"

#include <cups/raster.h>
#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

using engine::Pwg_Row_Kernels;
using Bytes = std::vector<std::uint8_t>;
using Vectors = Pwg_Row_Kernels::Vectors;

constexpr Vectors every_width[] = {Vectors::none, Vectors::sse2};

// Every width the processor has.
std::vector<Pwg_Row_Kernels> widths() {
  std::vector<Pwg_Row_Kernels> out;
  for (const Vectors vectors : every_width) {
    const Pwg_Row_Kernels kernels(vectors);
    if (kernels.vectors() == vectors) out.push_back(kernels);
  }
  return out;
}

// A row as the encoder takes it: R, G, B, x words for colour, bytes for grey; `fourth` varies the
// byte that the stream leaves out.
struct Row {
  bool colour;
  Bytes pixels;

  int width() const { return static_cast<int>(pixels.size() / (colour ? 4 : 1)); }
  void push(std::uint32_t rgb, std::uint8_t fourth) {
    if (colour) {
      for (const int shift : {0, 8, 16}) pixels.push_back(static_cast<std::uint8_t>(rgb >> shift));
      pixels.push_back(fourth);
    } else {
      pixels.push_back(static_cast<std::uint8_t>(rgb));
    }
  }
  // What the page holds: 3 bytes a colour pixel, 1 a grey one.
  Bytes page_bytes() const {
    if (!colour) return pixels;
    Bytes out;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      out.insert(out.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i),
                 pixels.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
    return out;
  }
};

// `literal` pixels each unlike its neighbours, then `run` pixels alike, then `after` pixels
// unlike their neighbours; the bytes the stream leaves out differ from pixel to pixel.
Row shaped_row(bool colour, int literal, int run, int after) {
  Row row{colour, {}};
  std::uint32_t next = 0;
  const auto fresh = [&] {
    ++next;
    return colour ? next * 0x010305u : next % 200;
  };
  for (int i = 0; i < literal; ++i) row.push(fresh(), static_cast<std::uint8_t>(i * 37));
  const std::uint32_t value = colour ? 0xFFFFFFu : 255u;
  for (int i = 0; i < run; ++i) row.push(value, static_cast<std::uint8_t>(i * 11));
  for (int i = 0; i < after; ++i) row.push(fresh(), static_cast<std::uint8_t>(i * 5));
  return row;
}

// Rows whose runs of both kinds start at every place within a vector and last every length up
// to a few vectors, runs about the stream's limit of 128 pixels, and random rows of a few colours.
std::vector<Row> rows_to_encode(bool colour) {
  std::vector<Row> rows;
  for (int literal = 0; literal <= 40; ++literal) {
    for (int run = 1; run <= 40; ++run) {
      for (const int after : {0, 1, 2, 3, 17})
        rows.push_back(shaped_row(colour, literal, run, after));
    }
  }
  for (const int literal : {0, 1, 5, 126, 127, 128, 129, 130, 200, 257}) {
    for (const int run : {1, 2, 127, 128, 129, 130, 255, 256, 257}) {
      rows.push_back(shaped_row(colour, literal, run, 3));
    }
  }
  std::mt19937 random(colour ? 17 : 19);
  for (int k = 0; k < 500; ++k) {
    Row row{colour, {}};
    const auto width = static_cast<int>(random() % 300);
    for (int i = 0; i < width; ++i) {
      const auto pick = static_cast<std::uint32_t>(random() % 3);
      row.push(colour ? 0x102030u * pick : pick, static_cast<std::uint8_t>(random()));
    }
    rows.push_back(row);
  }
  return rows;
}

ssize_t append_to(void* context, unsigned char* buffer, std::size_t length) {
  auto* out = static_cast<Bytes*>(context);
  out->insert(out->end(), buffer, buffer + length);
  return static_cast<ssize_t>(length);
}

// The line libcups' writer makes of the row: its page of one row, past the synchronisation word,
// the header and the row's repeat count.
Bytes libcups_line(const Row& row) {
  cups_page_header2_t header{};
  header.HWResolution[0] = header.HWResolution[1] = 720;
  header.cupsWidth = static_cast<unsigned>(row.width());
  header.cupsHeight = 1;
  header.cupsBitsPerColor = 8;
  header.cupsBitsPerPixel = row.colour ? 24 : 8;
  header.cupsBytesPerLine = header.cupsWidth * header.cupsBitsPerPixel / 8;
  header.cupsColorOrder = CUPS_ORDER_CHUNKED;
  header.cupsColorSpace = row.colour ? CUPS_CSPACE_SRGB : CUPS_CSPACE_SW;
  Bytes out;
  cups_raster_t* raster = cupsRasterOpenIO(&append_to, &out, CUPS_RASTER_WRITE_PWG);
  EXPECT_NE(raster, nullptr);
  EXPECT_NE(cupsRasterWriteHeader2(raster, &header), 0u);
  Bytes page = row.page_bytes();
  EXPECT_EQ(cupsRasterWritePixels(raster, page.data(), header.cupsBytesPerLine),
            header.cupsBytesPerLine);
  cupsRasterClose(raster);
  constexpr std::size_t skipped = 4 + 1796 + 1;
  EXPECT_GT(out.size(), skipped);
  return Bytes(out.begin() + static_cast<std::ptrdiff_t>(skipped), out.end());
}

Bytes encode(const Pwg_Row_Kernels& kernels, const Row& row) {
  const int width = row.width();
  Bytes out(static_cast<std::size_t>(width) * (row.colour ? 4 : 2) + 1);
  const std::size_t size = row.colour ? kernels.encode_colour(row.pixels.data(), width, out.data())
                                      : kernels.encode_grey(row.pixels.data(), width, out.data());
  EXPECT_LE(size, out.size());
  out.resize(size);
  return out;
}

TEST(PwgRowKernels, EveryWidthEncodesRowsAsLibcupsDoes) {
  const Pwg_Row_Kernels reference(Vectors::none);
  for (const bool colour : {true, false}) {
    for (const Row& row : rows_to_encode(colour)) {
      SCOPED_TRACE(testing::Message()
                   << (colour ? "colour" : "grey") << " row of " << row.width() << " pixels");
      const Bytes plain = encode(reference, row);
      if (row.width() == 0) {
        EXPECT_TRUE(plain.empty());
      } else {
        ASSERT_EQ(plain, libcups_line(row)) << "the reference";
      }
      for (const Pwg_Row_Kernels& kernels : widths()) {
        ASSERT_EQ(encode(kernels, row), plain) << "width " << static_cast<int>(kernels.vectors());
      }
    }
  }
}

// Whether two rows print alike, by the plain rule: every pixel's first three bytes.
bool alike(const Bytes& a, const Bytes& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i % 4 != 3 && a[i] != b[i]) return false;
  }
  return true;
}

TEST(PwgRowKernels, EveryWidthComparesRowsAsThePlainRuleDoes) {
  // A row against itself, against rows with another colour at each pixel in turn, and against
  // rows whose bytes left out differ there; every row length up to three vectors and one.
  const Pwg_Row_Kernels reference(Vectors::none);
  std::mt19937 random(5);
  for (int width = 0; width <= 3 * 16 + 1; ++width) {
    Bytes a(static_cast<std::size_t>(width) * 4);
    for (auto& byte : a) byte = static_cast<std::uint8_t>(random());
    std::vector<Bytes> others{a};
    for (std::size_t i = 0; i < a.size(); ++i) {
      Bytes b = a;
      b[i] ^= static_cast<std::uint8_t>(1u << (i % 8));
      others.push_back(std::move(b));
    }
    for (const Bytes& b : others) {
      const bool plain = reference.same_colour_row(a.data(), b.data(), width);
      ASSERT_EQ(plain, alike(a, b)) << "the reference, width " << width;
      for (const Pwg_Row_Kernels& kernels : widths()) {
        ASSERT_EQ(kernels.same_colour_row(a.data(), b.data(), width), plain)
            << "width " << static_cast<int>(kernels.vectors()) << ", row of " << width;
      }
    }
  }
}

TEST(PwgRowKernels, EveryWidthHoldsRowsAgainstALineAsItsEncodingDoes) {
  // Each shaped row against its own line, and with another colour or another byte left out at
  // each pixel in turn; the line cut short and the line of a longer row.
  const Pwg_Row_Kernels reference(Vectors::none);
  for (int literal = 0; literal <= 20; ++literal) {
    for (int run = 1; run <= 40; ++run) {
      for (const int after : {0, 3}) {
        SCOPED_TRACE(testing::Message()
                     << literal << " pixels, a run of " << run << ", then " << after);
        const Row row = shaped_row(true, literal, run, after);
        const int width = row.width();
        const Bytes line = encode(reference, row);
        const Bytes longer = encode(reference, shaped_row(true, literal, run + 1, after));
        std::vector<std::pair<Bytes, Bytes>> cases{
            {row.pixels, line},
            {row.pixels, Bytes(line.begin(), line.end() - 1)},
            {row.pixels, longer}};
        for (std::size_t i = 0; i < row.pixels.size(); ++i) {
          Bytes changed = row.pixels;
          changed[i] ^= 0x40;
          cases.emplace_back(std::move(changed), line);
        }
        for (const auto& [pixels, against] : cases) {
          const bool plain =
              reference.colour_row_encodes_to(pixels.data(), width, against.data(), against.size());
          ASSERT_EQ(plain, encode(reference, Row{true, pixels}) == against) << "the reference";
          for (const Pwg_Row_Kernels& kernels : widths()) {
            ASSERT_EQ(
                kernels.colour_row_encodes_to(pixels.data(), width, against.data(), against.size()),
                plain)
                << "width " << static_cast<int>(kernels.vectors());
          }
        }
      }
    }
  }
}

TEST(PwgRowKernels, EveryWidthTurnsRowsGreyByTheRule) {
  const Pwg_Row_Kernels reference(Vectors::none);
  std::mt19937 random(3);
  for (int width = 0; width <= 3 * 16 + 1; ++width) {
    for (const int offset : {0, 1, 3}) {  // pixels into the row
      SCOPED_TRACE(testing::Message() << width << " pixels from pixel " << offset);
      Bytes pixels(static_cast<std::size_t>(offset + width) * 4);
      for (auto& byte : pixels) byte = static_cast<std::uint8_t>(random());
      const std::uint8_t* from = pixels.data() + offset * 4;
      Bytes rule(static_cast<std::size_t>(width));
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = from + 4 * x;
        rule[static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>((30 * p[0] + 59 * p[1] + 11 * p[2]) / 100);
      }
      constexpr std::uint8_t guard = 0xA5;
      Bytes plain(static_cast<std::size_t>(width) + 1, guard);
      reference.to_grey(from, width, plain.data());
      Bytes expected = rule;
      expected.push_back(guard);
      ASSERT_EQ(plain, expected) << "the reference";
      for (const Pwg_Row_Kernels& kernels : widths()) {
        Bytes out(static_cast<std::size_t>(width) + 1, guard);
        kernels.to_grey(from, width, out.data());
        ASSERT_EQ(out, plain) << "width " << static_cast<int>(kernels.vectors());
      }
    }
  }
}

}  // namespace
