/*
 * Builds images over a tile store. The constructor gets its store from make_store, which turns an
 * unsupported model, pixel, tile size code or layout, or a failed allocation, into a null store,
 * so isValid answers false instead of anything throwing. Contexts and row readers are handed out
 * only for a valid image with accepted arguments, and each gives null rather than throwing. The
 * cached-memory calls go to the process-wide block pool.
 */
#include "platform/ovra/image.h"

#include <new>

#include "platform/ovra/data_model.h"
#include "platform/ovra/detail/block_pool.h"
#include "platform/ovra/detail/fault_count.h"
#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/detail/tile_store.h"
#include "platform/ovra/fault.h"
#include "platform/ovra/image_context.h"
#include "platform/ovra/row_reader.h"

namespace Ovra {
namespace {

std::unique_ptr<detail::Tile_Store> make_store(int32_t width, int32_t height,
                                               const DataModel& model, const ImagePixel& initial,
                                               int32_t tile_size_code) {
  // The pixel's width must match the model's, and the tile size code must be the one
  // detail::tile_shift fixes; any mismatch gives no store.
  if (currentFault() == Fault::invalid_image || !model.isValid() ||
      initial.bits() != model.pixelBits() || tile_size_code != detail::tile_shift) {
    return nullptr;
  }
  const auto layout =
      detail::compute_layout(width, height, model.pixelBits(), sizeof(detail::Tile));
  if (!layout) {
    return nullptr;
  }
  try {
    // Only a failed allocation of the store is turned into a null store here; the Image object
    // itself still gets made.
    return std::make_unique<detail::Tile_Store>(*layout, initial.value());
  } catch (const std::bad_alloc&) {
    return nullptr;  // reported through isValid()
  }
}

}  // namespace

std::unique_ptr<Image> Image::create(int32_t width, int32_t height, const DataModel& model,
                                     const ImagePixel& initial, int32_t tileSizeCode) {
  if (currentFault() == Fault::no_image) {
    // The no_image fault still counts as an image made, so a countdown from setFaultAfterImages
    // moves on even when nothing is given.
    detail::count_image_made();
    return nullptr;
  }
  std::unique_ptr<Image> image;
  try {
    // A bad_alloc from making the Image leaves image null; count_image_made runs either way.
    image = std::make_unique<Image>(width, height, model, initial, tileSizeCode);
  } catch (const std::bad_alloc&) {
  }
  detail::count_image_made();
  return image;
}

Image::Image(int32_t width, int32_t height, const DataModel& model, const ImagePixel& initial,
             int32_t tileSizeCode)
    : m_width(width),
      m_height(height),
      m_tile_size_code(tileSizeCode),
      m_model(model.clone()),
      m_clear_value(initial),
      m_store(make_store(width, height, model, initial, tileSizeCode)) {}

Image::~Image() = default;

bool Image::isValid() const { return m_store != nullptr && !m_store->failed(); }

void Image::setClearValue(const ImagePixel& value) {
  if (value.bits() != m_model->pixelBits()) {
    return;
  }
  m_clear_value = value;
  if (m_store) {
    m_store->set_clear_value(value.value());
  }
}

void Image::clear() {
  if (m_store) {
    m_store->clear();
  }
}

std::unique_ptr<ImageContext> Image::createContext(int32_t access, int32_t /*mode*/) {
  constexpr int32_t write_access = 1;
  if (!isValid() || access != write_access || currentFault() == Fault::no_context) {
    return nullptr;
  }
  try {
    return std::unique_ptr<ImageContext>(new ImageContext(*m_store));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<RowReader> Image::createRowReader(int32_t x, int32_t y, int32_t width,
                                                  int32_t height, int32_t flags) {
  if (!isValid() || flags != 0 || currentFault() == Fault::no_row_reader) {
    return nullptr;
  }
  const auto inside = [](int32_t start, int32_t length, int32_t limit) {
    // Checks length <= limit - start rather than start + length <= limit, so the sum cannot
    // overflow. For start 10 and limit 30, length 20 fits exactly and length 21 is refused.
    return start >= 0 && length >= 1 && start <= limit && length <= limit - start;
  };
  if (!inside(x, width, m_width) || !inside(y, height, m_height)) {
    return nullptr;
  }
  // Gives nothing when the row's byte count for this width and depth cannot be had.
  const auto bytes = detail::row_bytes(width, m_model->pixelBits());
  if (!bytes) {
    return nullptr;
  }
  try {
    return std::unique_ptr<RowReader>(new RowReader(*m_store, x, y, width, height, *bytes));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

ImageStatistics Image::statistics() const {
  ImageStatistics statistics;
  if (m_store) {
    m_store->fill_statistics(statistics);
  }
  return statistics;
}

void Image::releaseCachedMemory() { detail::block_pool().trim(); }

CachedMemory Image::cachedMemory() {
  const auto counts = detail::block_pool().counts();
  constexpr size_t block = detail::Block_Pool::block_bytes;
  // The pool counts blocks; each count times the pool's block size gives bytes.
  return {counts.kept * block, counts.advised * block, counts.mapped * block};
}

}  // namespace Ovra
