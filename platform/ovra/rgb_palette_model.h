#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ovra/data_model.h"
#include "platform/ovra/ovra_api.h"

namespace Ovra {

// Eight-bit palette indices with up to 256 RGBA colours (alpha in bits 24 to 31). The image
// stores indices; the colours travel with the model for whoever reads the image.
class OVRA_API RgbPaletteModel final : public DataModel {
 public:
  // Copies count colours; a count outside 1 to 256 or no colours make a model that is not valid.
  RgbPaletteModel(int32_t count, const uint32_t* colours);
  ~RgbPaletteModel() override;

  RgbPaletteModel(const RgbPaletteModel&) = default;

  // DataModel
  [[nodiscard]] std::unique_ptr<DataModel> clone() const override;
  [[nodiscard]] bool isValid() const override;

  [[nodiscard]] int32_t colourCount() const { return static_cast<int32_t>(m_colours.size()); }
  // Colour of an entry; 0 for an index outside the palette.
  [[nodiscard]] uint32_t colour(int32_t index) const;

 private:
  std::vector<uint32_t> m_colours;
};

}  // namespace Ovra
