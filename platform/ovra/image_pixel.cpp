/*
 * Holds one pixel value of a model's pixel depth, masking every value set to that depth.
 */
#include "platform/ovra/image_pixel.h"

#include "platform/ovra/data_model.h"
#include "platform/ovra/detail/pixel_mask.h"

namespace Ovra {

ImagePixel::ImagePixel(const DataModel& model) : m_bits(model.pixelBits()) {}

void ImagePixel::setValue(uint32_t value) { m_value = value & detail::pixel_mask(m_bits); }

}  // namespace Ovra
