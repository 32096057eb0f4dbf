#pragma once

#include <cstdint>

#include "platform/ovra/ovra_api.h"

namespace Ovra {

class DataModel;

// One pixel value of a model's pixel type: a bit, a byte (palette index or grey) or 32 bits.
class OVRA_API ImagePixel {
 public:
  explicit ImagePixel(const DataModel& model);

  void setToZero() { m_value = 0; }
  // Keeps only as many low bits as the pixel type has.
  void setValue(uint32_t value);

  [[nodiscard]] uint32_t value() const { return m_value; }
  [[nodiscard]] int32_t bits() const { return m_bits; }

 private:
  int32_t m_bits;
  uint32_t m_value = 0;
};

}  // namespace Ovra
