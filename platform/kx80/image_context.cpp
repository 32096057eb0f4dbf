/*
 * Forwards each pixel and row write unchanged to the tile store's context it owns. The wrapper
 * adds no checks of its own, so depth cutting and clipping are whatever that context does.
 */
#include "platform/kx80/image_context.h"

#include "platform/ovra/image_context.h"

namespace KX80 {

ImageContext::ImageContext(std::unique_ptr<Ovra::ImageContext> context)
    : m_context(std::move(context)) {}

ImageContext::~ImageContext() = default;

void ImageContext::put1(int32_t x, int32_t y, uint32_t bit) { m_context->put1(x, y, bit); }
void ImageContext::put8(int32_t x, int32_t y, uint32_t value) { m_context->put8(x, y, value); }
void ImageContext::put32(int32_t x, int32_t y, uint32_t value) { m_context->put32(x, y, value); }

void ImageContext::putRow(int32_t row, int32_t column, int32_t count, const void* data) {
  m_context->putRow(row, column, count, data);
}

}  // namespace KX80
