/*
 * Defines the pixel-format descriptor. It keeps the three numbers as given and judges validity by
 * an exact match against a fixed table of stored formats.
 */
#include "platform/ovra/data_model.h"

#include <algorithm>
#include <array>

namespace Ovra {
namespace {

struct Pixel_Format {
  int32_t data_type;
  int32_t bits_code;
  int32_t bits;
};

// A model is valid only when all three of its fields equal one row of this table.
constexpr std::array<Pixel_Format, 3> stored_formats{{
    {3, 0, 1},
    {3, 1, 8},
    {3, 3, 32},
}};

}  // namespace

DataModel::DataModel(int32_t dataType, int32_t bitsCode, int32_t bits)
    : m_data_type(dataType), m_bits_code(bitsCode), m_bits(bits) {}

DataModel::~DataModel() = default;

// Built through the defaulted copy constructor, so all three fields are carried over.
std::unique_ptr<DataModel> DataModel::clone() const { return std::make_unique<DataModel>(*this); }

bool DataModel::isValid() const {
  return std::any_of(stored_formats.begin(), stored_formats.end(), [this](const Pixel_Format& f) {
    return f.data_type == m_data_type && f.bits_code == m_bits_code && f.bits == m_bits;
  });
}

}  // namespace Ovra
