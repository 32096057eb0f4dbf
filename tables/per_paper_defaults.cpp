#include "tables/per_paper_defaults.h"

#include <array>

namespace lindram::tables {
namespace {

// The defaults of mk paper rows 0 to 9 (the colour list; the monochrome list is its first six
// rows). Only paper thickness and the page drying time of tracing media differ by paper.
constexpr std::array<Per_Paper_Settings, 10> mk_paper_defaults{{
    // gamma bothway inkdensity delaytime feedoffset vacuum rolltension paperthick gap mono
    // pagedrying
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 0},
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 14},
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 0},
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 3, 0},
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 3, 0},
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 0},
    {1, 1, 0, 0, 0, 0, 0, 3, 0, 3, 0},
    {1, 1, 0, 0, 0, 0, 0, 3, 0, 3, 0},
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 3, 0},
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 3, 0},
}};

// The first slots of the mk papers' rows: colour at 360 and 720 dpi take all ten papers,
// monochrome at 360 and 720 dpi the first six.
struct Filled_Block {
  std::size_t first_slot;
  std::size_t papers;
};
constexpr std::array<Filled_Block, 4> filled_blocks{{{0, 10}, {20, 10}, {40, 6}, {60, 6}}};

constexpr std::array<Per_Paper_Settings, per_paper_slot_count> make_defaults() {
  std::array<Per_Paper_Settings, per_paper_slot_count> rows{};
  for (const auto& block : filled_blocks)
    for (std::size_t p = 0; p < block.papers; ++p)
      rows[block.first_slot + p] = mk_paper_defaults[p];
  return rows;
}

constexpr std::array<Per_Paper_Settings, per_paper_slot_count> Per_Paper_Defaults = make_defaults();

}  // namespace

const Per_Paper_Settings* per_paper_defaults(std::int32_t slot) {
  if (slot < 0 || slot >= per_paper_slot_count) return nullptr;
  return &Per_Paper_Defaults[static_cast<std::size_t>(slot)];
}

}  // namespace lindram::tables
