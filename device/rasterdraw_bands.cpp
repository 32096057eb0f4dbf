// 8-bit DCI images: the host's image source converts the image band by band into the pixel kind
// of the page, and the device writes each band's rows into the page.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "definition/driver_error.h"
#include "device/float_to_nearest_int.h"
#include "device/page_stamp.h"
#include "device/rasterdraw_frame.h"
#include "platform/corra/image_source.h"
#include "platform/corra/zr_rendition.h"
#include "platform/release/host_text.h"

namespace {

using namespace lindram::device::draw;

constexpr const host_char* function_text = HT("raster_plotter_draw_dci_ism_image");
// Converted pixels a band holds at most.
constexpr std::int64_t band_bytes = 524288;
// The colour that marks transparent pixels of RGB bands, and the index of indexed ones.
constexpr std::array<std::uint8_t, 3> key_color{0x2A, 0x4E, 0x57};
constexpr std::uint32_t key_value = 0x574E2A;
constexpr std::uint8_t transparent_index = 254;

// What the device asks of the source and how it writes the answer, by colour system.
struct Band_Kind {
  std::int32_t pixel_kind;
  std::int16_t bits;
  bool scratch;       // a band image is made, to learn whether the imaging library can
  bool transparent;   // pixels marked transparent are left alone
  bool second_stamp;  // the stamp advances twice
};

[[noreturn]] void throw_error(bool severe, unsigned detail_id) {
  const host_string detail = lindram::driver::load_detail(detail_id);
  if (severe) {
    lindram::driver::throw_severe_error(lindram::driver::kDeviceInitialization, function_text,
                                        detail.c_str(), lindram::driver::kRevisionRasterdraw);
  }
  lindram::driver::throw_error(lindram::driver::kMemoryAllocation, function_text, detail.c_str(),
                               lindram::driver::kRevisionRasterdraw);
}

// A band the source could not give, or gave unusable: the image cannot be drawn whole, so the
// page fails, the band's number and what was wrong with it in the detail.
[[noreturn]] void throw_band_error(std::int16_t number, std::int64_t bands, const char* what) {
  const std::string text =
      "image band " + std::to_string(number) + " of " + std::to_string(bands) + ": " + what;
  const host_string detail(text.begin(), text.end());
  lindram::driver::throw_error(lindram::driver::kUnexpectedNull, function_text, detail.c_str(),
                               lindram::driver::kRevisionRasterdraw);
}

// The band image that the imaging library could not make: its memory ran out.
[[noreturn]] void throw_no_scratch(lindram::device::page::Check failed) {
  namespace page = lindram::device::page;
  const host_string detail = lindram::driver::load_detail(
      failed == page::Check::not_valid    ? lindram::driver::kStringImageInvalid
      : failed == page::Check::no_context ? lindram::driver::kStringWriteContext
                                          : lindram::driver::kStringImageCreation);
  lindram::driver::throw_error(lindram::driver::kMemoryAllocation, function_text, detail.c_str(),
                               lindram::driver::kRevisionRasterdraw);
}

void advance_stamp(RASTER_Driver& driver) {
  lindram::device::advance_page_number(driver.m_page_number);
}

void set_rgb(std::uint8_t (&field)[4], std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  field[0] = red;
  field[1] = green;
  field[2] = blue;
}

// Fetches bands and gives them back, keeping the source's fetching byte as the host expects.
class Band_Fetch {
 public:
  explicit Band_Fetch(Image_Source& source) : m_source(source) {}

  Image_Band* fetch(Image_Band_Request& request) {
    m_source.fetching = 1;
    if (m_source.fetch == nullptr) return nullptr;
    return m_source.fetch(&request, m_source.user_value, &m_source.second_user_value);
  }
  void release(Image_Band* band) {
    m_source.fetching = 0;
    if (m_source.release != nullptr) {
      m_source.release(band, m_source.user_value, m_source.second_user_value);
    }
  }

 private:
  Image_Source& m_source;
};

// Writes one band's rows into the page.
class Band_Writer {
 public:
  // The row buffer holds the page's columns of a 32-bit row.
  Band_Writer(RASTER_Driver& driver, const Band_Kind& kind, std::int64_t X, std::int64_t w,
              std::uint32_t* row_buffer)
      : m_driver(driver),
        m_kind(kind),
        m_columns(page_columns(driver, X, w)),
        m_skip(m_columns.first - X),
        m_row_buffer(row_buffer) {}

  // The band's rows must be there.
  void write(const Image_Band& band, std::int64_t first_row, std::int64_t rows) {
    for (std::int64_t j = 0; j < rows; ++j) {
      const std::int64_t row = first_row + j;
      if (!page_row(m_driver, row)) continue;
      write_row(band.rows + j * band.stride, row);
    }
  }

 private:
  void write_row(const std::uint8_t* data, std::int64_t row) {
    if (m_columns.count == 0) return;
    const auto y = static_cast<std::int32_t>(row);
    switch (m_kind.bits) {
      case 1:
        put_bits(m_driver, m_columns.first - m_skip, row, m_skip + m_columns.count, data, m_bits);
        break;
      case 2: write_two_level(data + m_skip, y); break;
      case 8: write_indexes(data + m_skip, y); break;
      case 32: write_rgb(data + 4 * m_skip, y); break;
      default: throw_error(true, lindram::driver::kStringInvalidColorSystem);
    }
  }

  // Code 1 sets the pixel, 2 and 3 clear it, every other code leaves it.
  void write_two_level(const std::uint8_t* codes, std::int32_t y) {
    std::int64_t run = 0;
    m_bits.clear();
    for (std::int64_t i = 0; i <= m_columns.count; ++i) {
      const std::uint8_t code = i < m_columns.count ? codes[i] : 0;
      if (code >= 1 && code <= 3) {
        const std::int64_t k = i - run;
        if (k % 8 == 0) m_bits.push_back(0);
        if (code == 1)
          m_bits.back() = static_cast<std::uint8_t>(m_bits.back() | (0x80U >> (k % 8)));
        continue;
      }
      if (i > run) {
        lindram::device::page::put_row(m_driver.page(),
                                       static_cast<std::int32_t>(m_columns.first + run), y,
                                       static_cast<std::int32_t>(i - run), m_bits.data());
      }
      run = i + 1;
      m_bits.clear();
    }
  }

  void write_indexes(const std::uint8_t* indexes, std::int32_t y) {
    const auto x = static_cast<std::int32_t>(m_columns.first);
    if (!m_kind.transparent) {
      lindram::device::page::put8_row(m_driver.page(), x, y,
                                      static_cast<std::int32_t>(m_columns.count), indexes);
      return;
    }
    std::int64_t run = 0;
    for (std::int64_t i = 0; i <= m_columns.count; ++i) {
      if (i < m_columns.count && indexes[i] != transparent_index) continue;
      if (i > run) {
        lindram::device::page::put8_row(m_driver.page(), x + static_cast<std::int32_t>(run), y,
                                        static_cast<std::int32_t>(i - run), indexes + run);
      }
      run = i + 1;
    }
  }

  // The band's pixels are in page order already; only black and white are exchanged. Just the
  // row's own bytes are read, whatever the band's stride.
  void write_rgb(const std::uint8_t* pixels, std::int32_t y) {
    const auto count = static_cast<std::size_t>(m_columns.count);
    std::memcpy(m_row_buffer, pixels, count * 4);
    for (std::size_t i = 0; i < count; ++i) m_row_buffer[i] = exchange_black_white(m_row_buffer[i]);
    const auto x = static_cast<std::int32_t>(m_columns.first);
    if (!m_kind.transparent) {
      lindram::device::page::put32_row(m_driver.page(), x, y, static_cast<std::int32_t>(count),
                                       m_row_buffer);
      return;
    }
    std::size_t run = 0;
    for (std::size_t i = 0; i <= count; ++i) {
      if (i < count && (m_row_buffer[i] >> 24) != 0 &&
          (m_row_buffer[i] & 0x00FFFFFFU) != key_value) {
        continue;
      }
      if (i > run) {
        lindram::device::page::put32_row(m_driver.page(), x + static_cast<std::int32_t>(run), y,
                                         static_cast<std::int32_t>(i - run), m_row_buffer + run);
      }
      run = i + 1;
    }
  }

  RASTER_Driver& m_driver;
  const Band_Kind& m_kind;
  Column_Span m_columns;
  std::int64_t m_skip;
  std::uint32_t* m_row_buffer;
  std::vector<std::uint8_t> m_bits;
};

}  // namespace

namespace lindram::device::draw {

void draw_banded_image(RASTER_Driver& driver, const ZR_Rendition* rendition, std::int64_t X,
                       std::int64_t Y, Image_Source* source) {
  record_driver(driver);
  const std::int64_t w = std::int64_t{source->x_max} - source->x_min + 1;
  const std::int64_t rows = std::int64_t{source->y_max} - source->y_min + 1;
  // An image without columns or rows has nothing to fetch.
  if (w < 1 || rows < 1) return;

  const ZR_Contour_Set_Data* clip = rendition->get_contour_set().get();
  const bool marked = source->transparent_marked == 1;
  const bool black_background = (driver.m_background_color & 0x00FFFFFFU) == 0;
  Band_Kind kind{};
  bool valid_system = true;
  switch (driver.m_color_system) {
    case indexed_system:
      kind = {IMAGE_KIND_INDEXED, 8, true, marked || clip != nullptr, true};
      break;
    case rgb_system: {
      const bool transparent = marked || clip != nullptr;
      kind = {IMAGE_KIND_RGB, 32, !transparent, transparent, false};
      break;
    }
    case bitonal_system:
      if (!black_background && source->transparent_marked == 0 && clip != nullptr) {
        kind = {IMAGE_KIND_ONE_BIT, 1, true, false, false};
      } else {
        kind = {IMAGE_KIND_INDEXED, 2, false, false, true};
      }
      break;
    default: valid_system = false; break;
  }

  // The request starts all zero: the host reads more of it than the device sets.
  Image_Band_Request request;
  std::memset(&request, 0, sizeof request);
  request.request_value = source->request_value;
  request.pixel_kind = kind.pixel_kind;
  request.request_short = static_cast<std::int16_t>(source->request_short & 0xFFFF);
  request.bits_per_pixel = kind.bits;
  set_rgb(request.background, static_cast<std::uint8_t>(driver.m_background_color),
          static_cast<std::uint8_t>(driver.m_background_color >> 8),
          static_cast<std::uint8_t>(driver.m_background_color >> 16));
  set_rgb(request.transparent, key_color[0], key_color[1], key_color[2]);
  set_rgb(request.foreground, static_cast<std::uint8_t>(source->foreground_red),
          static_cast<std::uint8_t>(source->foreground_green),
          static_cast<std::uint8_t>(source->foreground_blue));
  advance_stamp(driver);
  request.stamp = driver.m_page_number;
  if (kind.second_stamp) {
    advance_stamp(driver);
    request.stamp = driver.m_page_number;
  }
  std::array<std::uint8_t, 256 * 3> palette{};
  request.palette = palette.data();
  request.scale = 1.0;
  std::memcpy(request.map, source->map, sizeof request.map);
  if (!valid_system) throw_error(true, lindram::driver::kStringInvalidColorSystem);

  // The pixel kinds' own codes in the colour fields, over the first two bytes.
  std::array<std::uint32_t, 256> scratch_colors{};
  if (kind.bits == 8) {
    request_int16(request.background, 0);
    request_int16(request.transparent, transparent_index);
    request_int16(request.foreground, rendition->get_palette_index());
    for (std::size_t k = 0; k < 256; ++k) {
      const std::uint32_t argb = driver.m_palette.get_entry(static_cast<int>(k));
      palette[3 * k] = static_cast<std::uint8_t>(argb >> 16);
      palette[3 * k + 1] = static_cast<std::uint8_t>(argb >> 8);
      palette[3 * k + 2] = static_cast<std::uint8_t>(argb);
      // Bytes red, green, blue, alpha; the transparent index is see-through.
      const std::uint32_t alpha = k == transparent_index ? 0U : 0xFF000000U;
      scratch_colors[k] = alpha | (std::uint32_t{palette[3 * k + 2]} << 16) |
                          (std::uint32_t{palette[3 * k + 1]} << 8) | palette[3 * k];
    }
  } else if (kind.bits == 1) {
    request_int16(request.transparent, 0);
    request_int16(request.foreground, 1);
    constexpr std::array<std::uint8_t, 6> one_bit{255, 255, 255, 0, 0, 0};
    std::copy(one_bit.begin(), one_bit.end(), palette.begin());
  } else if (kind.bits == 2) {
    request_int16(request.background, black_background ? 1 : 2);
    request_int16(request.transparent, 0);
    request_int16(request.foreground, black_background ? 2 : 1);
    constexpr std::array<std::uint8_t, 12> two_level{255, 255, 255, 0,   0,   0,
                                                     255, 255, 255, 255, 255, 255};
    std::copy(two_level.begin(), two_level.end(), palette.begin());
  }

  Buffer<std::int32_t> polygon;
  if (clip != nullptr) {
    polygon = allocate_buffer<std::int32_t>(2 * std::int64_t{clip->point_count()});
    if (!polygon) throw_error(false, lindram::driver::kStringMemoryAllocation);
    std::size_t k = 0;
    for (const ZR_DCI_Float_Point& p : clip->points()) {
      polygon[k++] = lindram::device::float_to_nearest_int(p.x);
      polygon[k++] = lindram::device::float_to_nearest_int(p.y);
    }
    request.clip_polygon = polygon.get();
    request.clip_point_count = clip->point_count();
    request.clip_contour_count = clip->contour_count();
  }

  const std::int64_t row_bytes = kind.bits == 32  ? 4 * w
                                 : kind.bits == 1 ? ((w + 31) >> 3) & ~std::int64_t{3}
                                                  : ((8 * w + 31) >> 3) & ~std::int64_t{3};
  // At least one row a band, however wide the image.
  const std::int64_t rows_per_band =
      std::max<std::int64_t>(std::min(rows, band_bytes / row_bytes), 1);
  const std::int64_t bands = (rows + rows_per_band - 1) / rows_per_band;
  request.band_count = static_cast<std::int16_t>(bands);

  const Column_Span columns = page_columns(driver, X, w);
  Buffer<std::uint32_t> row_buffer;
  if (kind.bits == 32) {
    row_buffer = allocate_buffer<std::uint32_t>(columns.count + 1);
    if (!row_buffer) throw_error(false, lindram::driver::kStringMemoryAllocation);
  }

  // The band image is never drawn into: whether the imaging library can make it decides
  // whether the image can be drawn. One that cannot be made fails the page, which would
  // otherwise lack the rest of the image.
  Page_Image scratch;
  std::int64_t scratch_rows = 0;
  const auto make_scratch = [&](std::int64_t band_rows) {
    page::release(scratch);
    if (w > INT32_MAX) throw_no_scratch(page::Check::no_image);
    const auto width = static_cast<std::int32_t>(w);
    const auto height = static_cast<std::int32_t>(band_rows);
    if (kind.bits == 8) {
      page::create_indexed(scratch, width, height, scratch_colors.data());
    } else {
      page::create(scratch, width, height, kind.pixel_kind, kind.pixel_kind, 3);
    }
    if (const page::Check made = page::check(scratch); made != page::Check::passed) {
      page::release(scratch);
      throw_no_scratch(made);
    }
  };

  Band_Fetch fetcher(*source);
  Band_Writer writer(driver, kind, X, w, row_buffer.get());
  std::int64_t remaining = rows;
  std::int16_t number = 0;
  while (remaining > 0) {
    const std::int64_t size = std::min(rows_per_band, remaining);
    if (kind.scratch && size != scratch_rows) {
      make_scratch(size);
      scratch_rows = size;
    }
    const auto y_lo = static_cast<std::int32_t>(source->y_min + remaining - size);
    const auto y_hi = static_cast<std::int32_t>(source->y_min + remaining - 1);
    request.band_x_min = request.band_x_min2 = source->x_min;
    request.band_y_min = request.band_y_min2 = y_lo;
    request.band_x_max = request.band_x_max2 = source->x_max;
    request.band_y_max = request.band_y_max2 = y_hi;
    std::fill(std::begin(request.band_reserved), std::end(request.band_reserved), 0);
    // A cancel ends the image where it is: the plot says it was cancelled.
    if (plot_cancelled(driver)) break;
    request.band_number = ++number;
    Image_Band* band = fetcher.fetch(request);
    if (band == nullptr) throw_band_error(number, bands, "no band");
    // A band that exists is given back, also when it cannot be used.
    if (band->status != 0 || band->status2 != 0) {
      const std::string status =
          "status " + std::to_string(band->status) + ", " + std::to_string(band->status2);
      fetcher.release(band);
      throw_band_error(number, bands, status.c_str());
    }
    if (band->rows == nullptr) {
      fetcher.release(band);
      throw_band_error(number, bands, "no rows");
    }
    writer.write(*band, flip_y(driver, remaining - 1 + Y), size);
    fetcher.release(band);
    remaining -= size;
  }
}

}  // namespace lindram::device::draw

void RASTER_Driver::raster_plotter_draw_dci_ism_image(ZR_Renderer_Data* device,
                                                      const ZR_Rendition* rendition, std::int32_t x,
                                                      std::int32_t y, Image_Source* source) {
  lindram::device::draw::draw_banded_image(lindram::device::draw::driver_of(device), rendition, x,
                                           y, source);
}
