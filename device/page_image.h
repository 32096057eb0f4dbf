// The page image and the small helpers through which the device makes, writes, reads and
// releases it. Host 8 keeps the page in the older image engine library (KX80.dll), and the device
// holds that library's image and write context directly; later hosts keep it in a Raster_Buffer
// over the imaging library. The callbacks, begin_picture and the print job call only these
// helpers, so that they are the same code for both.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

// Only the release's switches: this header is included everywhere and must not rebuild for
// every release.
#define LINDRAM_HOST_RELEASE_SWITCHES_ONLY
#include "platform/release/host_release.h"
#undef LINDRAM_HOST_RELEASE_SWITCHES_ONLY

#if LINDRAM_PAGE_IMAGE_KX80
#include "platform/kx80/image.h"
#include "platform/kx80/image_context.h"
#include "platform/kx80/row_reader.h"
#else
#include "device/raster_buffer.h"
#include "platform/ovra/data_buffer.h"
#include "platform/ovra/data_model.h"
#include "platform/ovra/image.h"
#include "platform/ovra/image_context.h"
#include "platform/ovra/row_reader.h"
#endif

namespace lindram::device {

#if LINDRAM_PAGE_IMAGE_KX80
namespace page_imaging = KX80;
// The older library's image and its write context, as the device and the band transfer hold them.
struct Page_Image {
  std::unique_ptr<KX80::Image> image;
  std::unique_ptr<KX80::ImageContext> context;
};
#else
namespace page_imaging = Ovra;
using Page_Image = Raster_Buffer;
#endif

namespace page {

// Pixel kinds as the callers pass them: 0 one bit, 1 eight bits, 3 32 bits.
constexpr int32_t bits_of_kind(int32_t kind) {
  return kind == 0 ? 1 : kind == 1 ? 8 : kind == 3 ? 32 : 0;
}

#if LINDRAM_PAGE_IMAGE_KX80

inline page_imaging::Image* image(const Page_Image& page) { return page.image.get(); }
inline page_imaging::ImageContext* context(const Page_Image& page) { return page.context.get(); }

inline void release(Page_Image& page) {
  page.context.reset();
  page.image.reset();
}

// A cleared 8-bit page whose pixels index `colours` (256, alpha 255 in bits 24 to 31).
inline void create_indexed(Page_Image& page, int32_t width, int32_t height,
                           const uint32_t* colours) {
  release(page);
  page.image = KX80::Image::createIndexed(width, height, colours);
  if (page.image && page.image->isValid()) page.context = page.image->createContext();
}

// A cleared page of pixel kind 0 or 3. The older library makes 8-bit images with a palette only,
// so kind 1, which no caller passes, gives no image; data type and second kind are not needed.
inline void create(Page_Image& page, int32_t width, int32_t height, int32_t kind,
                   int32_t /*second_kind*/, int32_t /*data_type*/) {
  release(page);
  const int32_t bits = bits_of_kind(kind);
  if (bits != 1 && bits != 32) return;
  page.image = KX80::Image::create(width, height, bits);
  if (page.image && page.image->isValid()) page.context = page.image->createContext();
}

inline int32_t width(const Page_Image& page) { return page.image ? page.image->width() : 0; }
inline int32_t height(const Page_Image& page) { return page.image ? page.image->height() : 0; }
inline int32_t bits(const page_imaging::Image& image) { return image.bits(); }

// Writes after the page was released (a callback that runs on after a cancel) are dropped.
inline void put1(Page_Image& page, int32_t x, int32_t y, uint32_t bit) {
  if (page.context) page.context->put1(x, y, bit);
}
inline void put8(Page_Image& page, int32_t x, int32_t y, uint32_t value) {
  if (page.context) page.context->put8(x, y, value);
}
inline void put32(Page_Image& page, int32_t x, int32_t y, uint32_t value) {
  if (page.context) page.context->put32(x, y, value);
}
// count pixels of raw row data in the page's own format from column x of row y.
inline void put_row(Page_Image& page, int32_t x, int32_t y, int32_t count, const void* data) {
  if (page.context) page.context->putRow(y, x, count, data);
}

// Runs of one value a pixel go whole to the library when they are in the page's own format, else
// pixel by pixel, cut as put8 and put32 cut them, stopping at the largest column.
inline void put8_row(Page_Image& page, int32_t x, int32_t y, int32_t count, const uint8_t* bytes) {
  if (!page.context) return;
  if (page.image->bits() == 8) {
    page.context->putRow(y, x, count, bytes);
    return;
  }
  const int64_t n = std::min<int64_t>(count, int64_t{INT32_MAX} - x + 1);
  for (int64_t i = 0; i < n; ++i) page.context->put8(static_cast<int32_t>(x + i), y, bytes[i]);
}
inline void put32_row(Page_Image& page, int32_t x, int32_t y, int32_t count,
                      const uint32_t* values) {
  if (!page.context) return;
  if (page.image->bits() == 32) {
    page.context->putRow(y, x, count, values);
    return;
  }
  const int64_t n = std::min<int64_t>(count, int64_t{INT32_MAX} - x + 1);
  for (int64_t i = 0; i < n; ++i) page.context->put32(static_cast<int32_t>(x + i), y, values[i]);
}

#else

inline page_imaging::Image* image(const Page_Image& page) { return page.image(); }
inline page_imaging::ImageContext* context(const Page_Image& page) { return page.context(); }
inline void release(Page_Image& page) { page.release_image(); }
inline void create_indexed(Page_Image& page, int32_t width, int32_t height,
                           const uint32_t* colours) {
  page.create_indexed_image(width, height, colours);
}
inline void create(Page_Image& page, int32_t width, int32_t height, int32_t kind,
                   int32_t second_kind, int32_t data_type) {
  page.create_image(width, height, kind, second_kind, data_type);
}
inline int32_t width(const Page_Image& page) { return page.width(); }
inline int32_t height(const Page_Image& page) { return page.height(); }
inline int32_t bits(const page_imaging::Image& image) { return image.model().pixelBits(); }
inline void put1(Page_Image& page, int32_t x, int32_t y, uint32_t bit) { page.put1(x, y, bit); }
inline void put8(Page_Image& page, int32_t x, int32_t y, uint32_t value) { page.put8(x, y, value); }
inline void put32(Page_Image& page, int32_t x, int32_t y, uint32_t value) {
  page.put32(x, y, value);
}
inline void put_row(Page_Image& page, int32_t x, int32_t y, int32_t count, const void* data) {
  page.putRow(x, y, count, data);
}
inline void put8_row(Page_Image& page, int32_t x, int32_t y, int32_t count, const uint8_t* bytes) {
  page.put8_row(x, y, count, bytes);
}
inline void put32_row(Page_Image& page, int32_t x, int32_t y, int32_t count,
                      const uint32_t* values) {
  page.put32_row(x, y, count, values);
}

#endif

// Every pixel back to zero; nothing when the page is gone.
inline void clear(Page_Image& page) {
  if (page_imaging::Image* i = image(page)) i->clear();
}

// The checks of a new page image, in the order they are made; the first that fails counts.
enum class Check { passed, no_image, not_valid, no_context };
inline Check check(const Page_Image& page) {
  const page_imaging::Image* i = image(page);
  if (i == nullptr) return Check::no_image;
  if (!i->isValid()) return Check::not_valid;
  if (context(page) == nullptr) return Check::no_context;
  return Check::passed;
}

}  // namespace page

// The rows of a page image, top row first, each in a row buffer of 4 bytes a pixel, as the band
// conversion reads them.
class Page_Rows {
 public:
  enum class Opened { yes, no_reader, no_row_buffer };

  Opened open(page_imaging::Image& image) {
#if LINDRAM_PAGE_IMAGE_KX80
    m_reader = image.createRowReader(0, 0, image.width(), image.height());
    if (!m_reader) return Opened::no_reader;
    m_row.reset(new (std::nothrow) std::byte[row_buffer_bytes()]);
    if (!m_row) return Opened::no_row_buffer;
#else
    m_reader = image.createRowReader(0, 0, image.width(), image.height(), 0);
    if (!m_reader) return Opened::no_reader;
    if (!m_row.setSize(row_buffer_bytes())) return Opened::no_row_buffer;
#endif
    return Opened::yes;
  }
  void close() { m_reader.reset(); }

  [[nodiscard]] int32_t width() const { return m_reader->rowWidth(); }
  [[nodiscard]] int32_t rows_left() const { return m_reader->rowsAvailable(); }
  // The next row, or null when the reader cannot give one.
  const uint8_t* next() {
#if LINDRAM_PAGE_IMAGE_KX80
    if (!m_reader->readRow(m_row.get())) return nullptr;
    return reinterpret_cast<const uint8_t*>(m_row.get());
#else
    if (!m_reader->readRow(m_row)) return nullptr;
    return reinterpret_cast<const uint8_t*>(m_row.data());
#endif
  }

 private:
  [[nodiscard]] std::size_t row_buffer_bytes() const {
    return std::max(static_cast<std::size_t>(std::max(m_reader->rowWidth(), 0)) * 4,
                    m_reader->rowBytes());
  }

  std::unique_ptr<page_imaging::RowReader> m_reader;
#if LINDRAM_PAGE_IMAGE_KX80
  std::unique_ptr<std::byte[]> m_row;
#else
  Ovra::DataBuffer m_row;
#endif
};

}  // namespace lindram::device
