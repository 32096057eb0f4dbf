// Compares a plotted PWG page pixel for pixel, for bench/gs_compare.py:
//
//   page_compare ink PLOT OTHER COLUMN ROW [BLOCKS [LIST]]
//       The inked (not white) pixels of the plot's first page against another PWG page's, the
//       plot's pixel (c, r) standing on the other page's (c + COLUMN, r + ROW). Prints recall
//       (the other page's inked pixels the plot inks too) and precision (the plot's inked pixels
//       the other page inks too) exactly at each shift of up to one pixel, then with one pixel's
//       tolerance (a pixel matches when the other side inks a pixel of its 3 x 3 neighbourhood),
//       then a map of BLOCKS x BLOCKS parts of the page (default 6): exact recall and precision
//       at shift 0 and the best shift of each, which tells a fractional offset of the grids (the
//       same best shift everywhere) from a scale fault (a best shift that drifts across the page).
//       LIST, when given, receives every pixel inked on one side only at shift 0.
//   page_compare image PLOT PNG X Y WIDTH HEIGHT
//       The plot's first page against the exact nearest-neighbour answer for an RGB PNG placed at
//       X, Y (its lower left corner, mm from the printable area's lower left corner) and WIDTH x
//       HEIGHT mm: the device pixel in column c and printed row r has its centre at page units
//       (c + 1/2, rows - r - 1/2) and shows the image pixel that centre lies in; pixels whose
//       centre lies outside the image must be white. Prints the share of equal pixels and how
//       the others lie.
//
// Both read the pages with libcups' reader, row by row; the ink comparison keeps one bit a pixel.
#include <cups/raster.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One page of a PWG stream, read row by row.
class Pwg_Rows {
 public:
  explicit Pwg_Rows(const char* path) : m_fd(open(path, O_RDONLY)) {
    if (m_fd < 0) throw std::runtime_error(std::string("cannot open ") + path);
    m_raster = cupsRasterOpen(m_fd, CUPS_RASTER_READ);
    if (m_raster == nullptr || cupsRasterReadHeader2(m_raster, &m_header) == 0) {
      throw std::runtime_error(std::string("no PWG page in ") + path);
    }
    if (m_header.cupsBitsPerPixel != 24 && m_header.cupsBitsPerPixel != 8) {
      throw std::runtime_error(std::string("neither 8-bit RGB nor grey: ") + path);
    }
    m_row.resize(m_header.cupsBytesPerLine);
  }
  Pwg_Rows(const Pwg_Rows&) = delete;
  Pwg_Rows& operator=(const Pwg_Rows&) = delete;
  ~Pwg_Rows() {
    if (m_raster != nullptr) cupsRasterClose(m_raster);
    close(m_fd);
  }

  int32_t width() const { return static_cast<int32_t>(m_header.cupsWidth); }
  int32_t height() const { return static_cast<int32_t>(m_header.cupsHeight); }
  int32_t dpi() const { return static_cast<int32_t>(m_header.HWResolution[1]); }
  // Bytes a pixel: 3 for RGB, 1 for grey.
  int32_t unit() const { return static_cast<int32_t>(m_header.cupsBitsPerPixel / 8); }

  // The next row's bytes.
  const std::vector<uint8_t>& next() {
    if (cupsRasterReadPixels(m_raster, m_row.data(), m_header.cupsBytesPerLine) !=
        m_header.cupsBytesPerLine) {
      throw std::runtime_error("a page is cut short");
    }
    return m_row;
  }

 private:
  int m_fd;
  cups_raster_t* m_raster = nullptr;
  cups_page_header2_t m_header{};
  std::vector<uint8_t> m_row;
};

// Inked pixels, one bit each, of a window of a page: pixel (c, r) of the window is bit c + pad of
// row r, so that reading 64 bits from any column down to -pad stays inside the row's words.
class Ink_Bits {
 public:
  static constexpr int32_t pad = 64;

  Ink_Bits(int32_t width, int32_t height)
      : m_words((width + 2 * pad + 63) / 64),
        m_height(height),
        m_bits(static_cast<size_t>(m_words) * static_cast<size_t>(height), 0) {}

  int32_t words() const { return m_words; }
  int32_t height() const { return m_height; }
  uint64_t* row(int32_t r) {
    return &m_bits[static_cast<size_t>(r) * static_cast<size_t>(m_words)];
  }
  const uint64_t* row(int32_t r) const {
    return &m_bits[static_cast<size_t>(r) * static_cast<size_t>(m_words)];
  }
  void set(int32_t c, int32_t r) {
    const int32_t bit = c + pad;
    row(r)[bit / 64] |= uint64_t{1} << (bit % 64);
  }
  // The 64 bits of row r from window column `from` (at least -pad) on; rows outside are empty.
  uint64_t bits(int32_t r, int32_t from) const {
    if (r < 0 || r >= m_height) return 0;
    const int32_t bit = from + pad;
    const int32_t word = bit / 64;
    const int32_t shift = bit % 64;
    const uint64_t* w = row(r);
    const uint64_t low = word < m_words ? w[word] : 0;
    if (shift == 0) return low;
    const uint64_t high = word + 1 < m_words ? w[word + 1] : 0;
    return (low >> shift) | (high << (64 - shift));
  }

 private:
  int32_t m_words;
  int32_t m_height;
  std::vector<uint64_t> m_bits;
};

bool inked(const uint8_t* pixel, int32_t unit) {
  for (int32_t k = 0; k < unit; ++k) {
    if (pixel[k] != 255) return true;
  }
  return false;
}

// The inked pixels of columns [column, column + width) and rows [row, row + height) of the page
// (pixels off the page stay blank).
Ink_Bits read_ink(Pwg_Rows& page, int32_t column, int32_t row, int32_t width, int32_t height) {
  Ink_Bits ink(width, height);
  const int32_t unit = page.unit();
  for (int32_t r = 0; r < page.height(); ++r) {
    const std::vector<uint8_t>& bytes = page.next();
    if (r < row || r >= row + height) continue;
    for (int32_t c = std::max(column, 0); c < std::min(column + width, page.width()); ++c) {
      if (inked(&bytes[static_cast<size_t>(c) * static_cast<size_t>(unit)], unit)) {
        ink.set(c - column, r - row);
      }
    }
  }
  return ink;
}

// The 3 x 3 neighbourhood's union of a page's inked pixels, 64 pixels from column `from` on.
uint64_t near_bits(const Ink_Bits& ink, int32_t r, int32_t from) {
  uint64_t any = 0;
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) any |= ink.bits(r + dy, from + dx);
  }
  return any;
}

double share(int64_t part, int64_t whole) {
  return whole == 0 ? 1.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// Counts of one part of the page: inked by the plot, by the other page, and by both with the
// other page moved by each shift (dy, dx) in -1..1, at index (dy + 1) * 3 + dx + 1.
struct Counts {
  int64_t plot = 0;
  int64_t other = 0;
  std::array<int64_t, 9> both{};

  int best() const {
    return static_cast<int>(std::max_element(both.begin(), both.end()) - both.begin());
  }
};

int compare_ink(const char* plot_path, const char* other_path, int32_t column, int32_t row,
                int32_t blocks, const char* list_path) {
  // Every pixel inked on one side only at shift 0, when asked for: "plot|other COLUMN ROW" lines.
  std::unique_ptr<FILE, int (*)(FILE*)> one_sided(
      list_path != nullptr ? std::fopen(list_path, "w") : nullptr, &std::fclose);
  if (list_path != nullptr && !one_sided)
    throw std::runtime_error(std::string("cannot write ") + list_path);
  Pwg_Rows plot_page(plot_path);
  Pwg_Rows other_page(other_path);
  const int32_t width = plot_page.width();
  const int32_t height = plot_page.height();
  std::printf("plot %dx%d, other %dx%d, plot pixel (0, 0) on the other's (%d, %d)\n", width, height,
              other_page.width(), other_page.height(), column, row);
  const Ink_Bits plot = read_ink(plot_page, 0, 0, width, height);
  const Ink_Bits other = read_ink(other_page, column, row, width, height);

  const int32_t columns_per_block = (width + blocks - 1) / blocks;
  const int32_t rows_per_block = (height + blocks - 1) / blocks;
  std::vector<Counts> map(static_cast<size_t>(blocks) * static_cast<size_t>(blocks));
  Counts all;
  int64_t plot_near = 0;   // the plot's inked pixels near one of the other's
  int64_t other_near = 0;  // and the other way round
  // A few pixels inked on one side only at shift 0, as (column, row) of the plot: the first one of
  // each eighth of the page's rows, to look at by hand.
  constexpr size_t samples = 8;
  std::vector<std::pair<int32_t, int32_t>> plot_only;
  std::vector<std::pair<int32_t, int32_t>> other_only;
  const auto note = [height](std::vector<std::pair<int32_t, int32_t>>& list, uint64_t bits,
                             int32_t from, int32_t r) {
    const auto eighth = static_cast<size_t>(int64_t{r} * int64_t{samples} / height);
    if (bits != 0 && list.size() <= eighth) list.emplace_back(from + std::countr_zero(bits), r);
  };
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t from = 0; from < width; from += 64) {
      const uint64_t keep = width - from >= 64 ? ~uint64_t{0} : (uint64_t{1} << (width - from)) - 1;
      const uint64_t mine = plot.bits(r, from) & keep;
      const uint64_t theirs = other.bits(r, from) & keep;
      // Blocks are cut on whole words; a word's block is that of its first column.
      Counts& block = map[static_cast<size_t>(r / rows_per_block) * static_cast<size_t>(blocks) +
                          static_cast<size_t>(from / columns_per_block)];
      const auto plot_count = std::popcount(mine);
      const auto other_count = std::popcount(theirs);
      block.plot += plot_count;
      block.other += other_count;
      all.plot += plot_count;
      all.other += other_count;
      if ((mine | theirs) == 0) continue;
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const auto n = std::popcount(mine & other.bits(r + dy, from + dx));
          const size_t k = static_cast<size_t>((dy + 1) * 3 + dx + 1);
          block.both[k] += n;
          all.both[k] += n;
        }
      }
      note(plot_only, mine & ~theirs, from, r);
      note(other_only, theirs & ~mine, from, r);
      if (one_sided) {
        for (uint64_t bits = mine ^ theirs; bits != 0; bits &= bits - 1) {
          const int bit = std::countr_zero(bits);
          std::fprintf(one_sided.get(), "%s %d %d\n", (mine >> bit) & 1 ? "plot" : "other",
                       from + bit, r);
        }
      }
      plot_near += std::popcount(mine & near_bits(other, r, from));
      other_near += std::popcount(theirs & near_bits(plot, r, from));
    }
  }

  std::printf("inked: plot %lld, other %lld\n", static_cast<long long>(all.plot),
              static_cast<long long>(all.other));
  std::printf("exact, the other page moved by (rows, columns):\n");
  std::array<size_t, 9> order{0, 1, 2, 3, 4, 5, 6, 7, 8};
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return all.both[a] > all.both[b]; });
  for (const size_t k : order) {
    const auto n = all.both[k];
    std::printf("  shift %+d %+d: recall %.6f precision %.6f\n", static_cast<int>(k / 3) - 1,
                static_cast<int>(k % 3) - 1, share(n, all.other), share(n, all.plot));
  }
  for (const auto* list : {&plot_only, &other_only}) {
    std::printf("pixels (column, row) inked by %s only:",
                list == &plot_only ? "the plot" : "the other");
    for (const auto& [c, r] : *list) std::printf(" (%d, %d)", c, r);
    std::printf("\n");
  }
  std::printf("tolerant (3 x 3): recall %.6f precision %.6f\n", share(other_near, all.other),
              share(plot_near, all.plot));
  std::printf(
      "blocks of %dx%d pixels, top row first: exact recall/precision at shift 0, best "
      "shift (rows, columns)\n",
      columns_per_block, rows_per_block);
  for (int32_t by = 0; by < blocks; ++by) {
    std::printf(" ");
    for (int32_t bx = 0; bx < blocks; ++bx) {
      const Counts& block = map[static_cast<size_t>(by * blocks + bx)];
      const int best = block.best();
      std::printf(" %.3f/%.3f %+d%+d", share(block.both[4], block.other),
                  share(block.both[4], block.plot), best / 3 - 1, best % 3 - 1);
    }
    std::printf("\n");
  }
  return 0;
}

struct Rgb_Image {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // RGB, top row first
};

Rgb_Image read_png(const char* path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) {
    throw std::runtime_error(std::string("cannot read ") + path);
  }
  image.format = PNG_FORMAT_RGB;
  Rgb_Image rgb;
  rgb.width = static_cast<int32_t>(image.width);
  rgb.height = static_cast<int32_t>(image.height);
  rgb.pixels.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.pixels.data(), 0, nullptr) == 0) {
    throw std::runtime_error(std::string("cannot decode ") + path);
  }
  return rgb;
}

int compare_image(const char* plot_path, const char* png_path, double x_mm, double y_mm,
                  double w_mm, double h_mm) {
  Pwg_Rows page(plot_path);
  if (page.unit() != 3) throw std::runtime_error("the plot is not an RGB page");
  const Rgb_Image image = read_png(png_path);
  const double units = page.dpi() / 25.4;
  const double left = x_mm * units;
  const double right = (x_mm + w_mm) * units;
  const double bottom = y_mm * units;
  const double top = (y_mm + h_mm) * units;
  const int32_t width = page.width();
  const int32_t height = page.height();
  std::printf("plot %dx%d at %d dpi, image %dx%d over page units [%.4f, %.4f) x [%.4f, %.4f)\n",
              width, height, page.dpi(), image.width, image.height, left, right, bottom, top);
  // The image column of each device column's centre (-1 off the image): the same for every row.
  std::vector<int32_t> image_column(static_cast<size_t>(width));
  std::vector<double> column_fraction(static_cast<size_t>(width));
  for (int32_t c = 0; c < width; ++c) {
    const double u = (c + 0.5 - left) / (right - left) * image.width;
    image_column[static_cast<size_t>(c)] =
        u >= 0 && u < image.width ? static_cast<int32_t>(std::floor(u)) : -1;
    column_fraction[static_cast<size_t>(c)] = u - std::floor(u);
  }
  int64_t equal = 0;
  int64_t differ = 0;
  int64_t neighbour = 0;  // differing pixels showing an image pixel next to the expected one
  int64_t near_edge =
      0;  // differing pixels whose centre lies within 1/100 of an image pixel's edge
  int64_t first_row = -1, last_row = -1, first_column = width, last_column = -1;
  const auto pixel_of = [&](int32_t u, int32_t v) {
    return &image.pixels[(static_cast<size_t>(v) * static_cast<size_t>(image.width) +
                          static_cast<size_t>(u)) *
                         3];
  };
  for (int32_t r = 0; r < height; ++r) {
    const std::vector<uint8_t>& row = page.next();
    const double v = (top - (height - r - 0.5)) / (top - bottom) * image.height;
    const int32_t image_row = v >= 0 && v < image.height ? static_cast<int32_t>(std::floor(v)) : -1;
    const double row_fraction = v - std::floor(v);
    for (int32_t c = 0; c < width; ++c) {
      const uint8_t* got = &row[static_cast<size_t>(c) * 3];
      const int32_t u = image_column[static_cast<size_t>(c)];
      static constexpr uint8_t white[3] = {255, 255, 255};
      const uint8_t* want = u < 0 || image_row < 0 ? white : pixel_of(u, image_row);
      if (std::equal(got, got + 3, want)) {
        ++equal;
        continue;
      }
      ++differ;
      first_row = first_row < 0 ? r : first_row;
      last_row = r;
      first_column = std::min<int64_t>(first_column, c);
      last_column = std::max<int64_t>(last_column, c);
      const double fu = column_fraction[static_cast<size_t>(c)];
      if (std::min(fu, 1 - fu) < 0.01 || std::min(row_fraction, 1 - row_fraction) < 0.01) {
        ++near_edge;
      }
      if (u >= 0 && image_row >= 0) {
        bool found = false;
        for (int32_t dv = -1; dv <= 1 && !found; ++dv) {
          for (int32_t du = -1; du <= 1 && !found; ++du) {
            const int32_t nu = u + du;
            const int32_t nv = image_row + dv;
            if ((du != 0 || dv != 0) && nu >= 0 && nu < image.width && nv >= 0 &&
                nv < image.height && std::equal(got, got + 3, pixel_of(nu, nv))) {
              found = true;
            }
          }
        }
        neighbour += found ? 1 : 0;
      }
    }
  }
  std::printf("equal %lld of %lld pixels: %.6f\n", static_cast<long long>(equal),
              static_cast<long long>(equal + differ), share(equal, equal + differ));
  if (differ > 0) {
    std::printf(
        "differing %lld, in rows %lld to %lld and columns %lld to %lld; %lld show a "
        "neighbouring image pixel, %lld lie within 1/100 of an image pixel's edge\n",
        static_cast<long long>(differ), static_cast<long long>(first_row),
        static_cast<long long>(last_row), static_cast<long long>(first_column),
        static_cast<long long>(last_column), static_cast<long long>(neighbour),
        static_cast<long long>(near_edge));
  }
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: page_compare ink PLOT OTHER COLUMN ROW [BLOCKS [LIST]]\n"
               "       page_compare image PLOT PNG X Y WIDTH HEIGHT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 5 && args.size() <= 7 && args[0] == "ink") {
      const int32_t blocks = args.size() >= 6 ? std::stoi(args[5]) : 6;
      if (blocks < 1) return usage();
      return compare_ink(argv[2], argv[3], std::stoi(args[3]), std::stoi(args[4]), blocks,
                         args.size() == 7 ? argv[7] : nullptr);
    }
    if (args.size() == 7 && args[0] == "image") {
      return compare_image(argv[2], argv[3], std::stod(args[3]), std::stod(args[4]),
                           std::stod(args[5]), std::stod(args[6]));
    }
    return usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "page_compare: %s\n", e.what());
    return 1;
  }
}
