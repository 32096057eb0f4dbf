/*
 * Builds an 8-bit indexed data model that owns a copy of its colour list. Bad input leaves the
 * list empty, which makes the model invalid, and colour lookups outside the list give 0.
 */
#include "platform/ovra/rgb_palette_model.h"

namespace Ovra {
namespace {

constexpr int32_t max_palette_colours = 256;
constexpr int32_t indexed_data_type = 3;
constexpr int32_t indexed_bits_code = 1;
constexpr int32_t indexed_bits = 8;

}  // namespace

RgbPaletteModel::RgbPaletteModel(int32_t count, const uint32_t* colours)
    : DataModel(indexed_data_type, indexed_bits_code, indexed_bits) {
  // Out-of-range counts or null colours leave m_colours empty instead of throwing, so isValid
  // reports the model as invalid.
  if (colours != nullptr && count >= 1 && count <= max_palette_colours) {
    m_colours.assign(colours, colours + count);
  }
}

RgbPaletteModel::~RgbPaletteModel() = default;

std::unique_ptr<DataModel> RgbPaletteModel::clone() const {
  return std::make_unique<RgbPaletteModel>(*this);
}

bool RgbPaletteModel::isValid() const { return !m_colours.empty() && DataModel::isValid(); }

// Checking against colourCount covers negative indices and an empty palette alike, so m_colours is
// never indexed out of range.
uint32_t RgbPaletteModel::colour(int32_t index) const {
  if (index < 0 || index >= colourCount()) {
    return 0;
  }
  return m_colours[static_cast<size_t>(index)];
}

}  // namespace Ovra
