#pragma once

#include <cstdint>
#include <memory>

#include "platform/ovra/ovra_api.h"

namespace Ovra {

// Describes the pixels of an image: the sample data type, a bits-per-pixel code and the bit
// count. The combinations this library stores are
//   data type 3 (unsigned integer samples) with code 0 / 1 bit, code 1 / 8 bits, code 3 / 32 bits.
// Any other combination makes a model that is not valid; an image built on it is not valid.
class OVRA_API DataModel {
 public:
  DataModel(int32_t dataType, int32_t bitsCode, int32_t bits);
  virtual ~DataModel();

  DataModel(const DataModel&) = default;
  DataModel& operator=(const DataModel&) = delete;

  // Images keep their own copy of the model they were built with.
  [[nodiscard]] virtual std::unique_ptr<DataModel> clone() const;

  [[nodiscard]] int32_t dataType() const { return m_data_type; }
  [[nodiscard]] int32_t bitsCode() const { return m_bits_code; }
  [[nodiscard]] int32_t pixelBits() const { return m_bits; }
  [[nodiscard]] virtual bool isValid() const;

 private:
  int32_t m_data_type;
  int32_t m_bits_code;
  int32_t m_bits;
};

}  // namespace Ovra
