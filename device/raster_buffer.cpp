#include "device/raster_buffer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <new>

#include "platform/ovra/image_pixel.h"
#include "platform/ovra/rgb_palette_model.h"

namespace {

struct Pixel_Kind {
  int32_t kind;
  int32_t bits_code;
  int32_t bits;
};

constexpr std::array<Pixel_Kind, 3> pixel_kinds{{
    {0, 0, 1},
    {1, 1, 8},
    {3, 3, 32},
}};

const Pixel_Kind* find_pixel_kind(int32_t kind) {
  const auto* it = std::find_if(pixel_kinds.begin(), pixel_kinds.end(),
                                [kind](const Pixel_Kind& k) { return k.kind == kind; });
  return it == pixel_kinds.end() ? nullptr : it;
}

constexpr int32_t palette_colours = 256;
constexpr int32_t tile_size_code = 5;
constexpr int32_t write_access = 1;
constexpr int32_t context_mode = 4;

}  // namespace

Raster_Buffer::~Raster_Buffer() { release_image(); }

void Raster_Buffer::create_indexed_image(int32_t width, int32_t height, const uint32_t* colours) {
  release_image();
  m_width = width;
  m_height = height;
  // A model that cannot be allocated leaves no page, which the device reports as such.
  try {
    m_model = std::make_unique<Ovra::RgbPaletteModel>(palette_colours, colours);
  } catch (const std::bad_alloc&) {
    return;
  }
  create_on_model();
}

void Raster_Buffer::create_image(int32_t width, int32_t height, int32_t kind,
                                 int32_t /*second_kind*/, int32_t data_type) {
  release_image();
  m_width = width;
  m_height = height;
  const Pixel_Kind* pixel_kind = find_pixel_kind(kind);
  if (pixel_kind == nullptr) {
    return;
  }
  try {
    m_model = std::make_unique<Ovra::DataModel>(data_type, pixel_kind->bits_code, pixel_kind->bits);
  } catch (const std::bad_alloc&) {
    return;
  }
  create_on_model();
}

void Raster_Buffer::create_on_model() {
  Ovra::ImagePixel zero(*m_model);
  zero.setToZero();
  m_image = Ovra::Image::create(m_width, m_height, *m_model, zero, tile_size_code);
  if (m_image) {
    m_image->setClearValue(zero);
    m_image->clear();
  }
  m_model.reset();
  if (m_image) {
    m_context = m_image->createContext(write_access, context_mode);
  }
}

void Raster_Buffer::release_image() {
  m_context.reset();
  m_model.reset();
  m_image.reset();
}

// A write after the page was released (a callback that runs on after a cancel) is dropped
// rather than followed through a null context.
void Raster_Buffer::put1(int32_t x, int32_t y, uint32_t bit) {
  if (m_context) {
    m_context->put1(x, y, bit);
  }
}

void Raster_Buffer::put8(int32_t x, int32_t y, uint32_t value) {
  if (m_context) {
    m_context->put8(x, y, value);
  }
}

void Raster_Buffer::put32(int32_t x, int32_t y, uint32_t value) {
  if (m_context) {
    m_context->put32(x, y, value);
  }
}

void Raster_Buffer::putRow(int32_t x, int32_t y, int32_t count, const void* data) {
  if (m_context) {
    m_context->putRow(y, x, count, data);
  }
}

// A run goes to the imaging library at once when its values are in the page's own format;
// otherwise (no caller does this) pixel by pixel, so that each value is cut as put8 and put32 cut
// it. Columns past the largest coordinate lie outside any image; the loops stop there instead of
// letting x + i overflow.
void Raster_Buffer::put8_row(int32_t x, int32_t y, int32_t count, const uint8_t* bytes) {
  if (!m_context) {
    return;
  }
  if (m_image->model().pixelBits() == 8) {
    m_context->putRow(y, x, count, bytes);
    return;
  }
  const int64_t n = std::min<int64_t>(count, int64_t{INT32_MAX} - x + 1);
  for (int64_t i = 0; i < n; ++i) {
    put8(static_cast<int32_t>(x + i), y, bytes[i]);
  }
}

void Raster_Buffer::put32_row(int32_t x, int32_t y, int32_t count, const uint32_t* values) {
  if (!m_context) {
    return;
  }
  if (m_image->model().pixelBits() == 32) {
    m_context->putRow(y, x, count, values);
    return;
  }
  const int64_t n = std::min<int64_t>(count, int64_t{INT32_MAX} - x + 1);
  for (int64_t i = 0; i < n; ++i) {
    put32(static_cast<int32_t>(x + i), y, values[i]);
  }
}
