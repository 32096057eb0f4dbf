/*
 * Wraps the tile store's image so that the library reports failure as null results. Each factory
 * builds a data model, makes a tile image with every pixel set to the model's zero, and wraps it.
 * A null from the tile store, or a bad_alloc, gives no object. Contexts and readers are made from
 * the inner image and wrapped the same way, and queries forward to it.
 */
#include "platform/kx80/image.h"

#include <new>

#include "platform/kx80/image_context.h"
#include "platform/kx80/row_reader.h"
#include "platform/ovra/data_model.h"
#include "platform/ovra/image.h"
#include "platform/ovra/image_context.h"
#include "platform/ovra/image_pixel.h"
#include "platform/ovra/rgb_palette_model.h"
#include "platform/ovra/row_reader.h"

namespace KX80 {
namespace {

// The tile store's own codes: unsigned samples, 32 x 32 pixel tiles, write access.
constexpr int32_t unsigned_samples = 3;
constexpr int32_t tile_size_code = 5;
constexpr int32_t write_access = 1;
constexpr int32_t palette_colours = 256;

// Makes a tile image whose pixels all start as the model's zero pixel, using the store's tile size
// code.
std::unique_ptr<Ovra::Image> cleared_image(int32_t width, int32_t height,
                                           const Ovra::DataModel& model) {
  Ovra::ImagePixel zero(model);
  zero.setToZero();
  return Ovra::Image::create(width, height, model, zero, tile_size_code);
}

}  // namespace

Image::Image(std::unique_ptr<Ovra::Image> image) : m_image(std::move(image)) {}

Image::~Image() = default;

std::unique_ptr<Image> Image::create(int32_t width, int32_t height, int32_t bits) {
  // Only 1 and 32 bits map to a store code; for example, 32 gives 3. Any other depth, 8 included,
  // gives -1 and no image, since 8-bit images come from createIndexed.
  const int32_t bits_code = bits == 1 ? 0 : bits == 32 ? 3 : -1;
  if (bits_code < 0) return nullptr;
  // A bad_alloc from the model, the pixel or the wrapper becomes a null result here.
  try {
    const Ovra::DataModel model(unsigned_samples, bits_code, bits);
    std::unique_ptr<Ovra::Image> image = cleared_image(width, height, model);
    if (!image) return nullptr;
    return std::unique_ptr<Image>(new Image(std::move(image)));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<Image> Image::createIndexed(int32_t width, int32_t height,
                                            const uint32_t* colours) {
  if (colours == nullptr) return nullptr;
  try {
    // The palette model is given exactly 256 entries, so colours must point to at least that many.
    const Ovra::RgbPaletteModel model(palette_colours, colours);
    std::unique_ptr<Ovra::Image> image = cleared_image(width, height, model);
    if (!image) return nullptr;
    return std::unique_ptr<Image>(new Image(std::move(image)));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int32_t Image::width() const { return m_image->width(); }
int32_t Image::height() const { return m_image->height(); }
int32_t Image::bits() const { return m_image->model().pixelBits(); }
uint32_t Image::paletteColour(int32_t index) const {
  // Only an image with a palette model has palette colours. Any other model, or an index outside 0
  // to 255, answers 0.
  const auto* palette = dynamic_cast<const Ovra::RgbPaletteModel*>(&m_image->model());
  if (palette == nullptr || index < 0 || index >= palette_colours) return 0;
  return palette->colour(index);
}

bool Image::isValid() const { return m_image->isValid(); }
void Image::clear() { m_image->clear(); }

std::unique_ptr<ImageContext> Image::createContext() {
  // Asks for write access; a null from the tile store gives no context.
  std::unique_ptr<Ovra::ImageContext> context = m_image->createContext(write_access, 0);
  if (!context) return nullptr;
  try {
    return std::unique_ptr<ImageContext>(new ImageContext(std::move(context)));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<RowReader> Image::createRowReader(int32_t x, int32_t y, int32_t width,
                                                  int32_t height) {
  std::unique_ptr<Ovra::RowReader> reader = m_image->createRowReader(x, y, width, height, 0);
  if (!reader) return nullptr;
  try {
    return std::unique_ptr<RowReader>(new RowReader(std::move(reader)));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Acts on the tile store's process-wide cache, not on this image alone.
void Image::releaseCachedMemory() { Ovra::Image::releaseCachedMemory(); }

}  // namespace KX80
