/*
 * Copies and assignment share one Data block, and every write goes through entry_helper, which
 * clones the block when it is shared and then stamps it with CORRA's next change value.
 */
#include "platform/corra/zr_palette.h"

#include <cassert>

#include "platform/corra/zr_color_cube.h"
#include "platform/corra/zr_corra.h"

ZR_Palette::ZR_Palette() : m_data(std::make_shared<Data>()) {}

ZR_Palette::ZR_Palette(const ZR_Palette& other) : ZR_Object(other), m_data(other.m_data) {}

// Only the shared data is rebound; the object's reference count is left as it is.
ZR_Palette& ZR_Palette::operator=(const ZR_Palette& other) {
  m_data = other.m_data;
  return *this;
}

ZR_Palette::~ZR_Palette() = default;

ZR_Palette_Entry& ZR_Palette::entry_helper(int index) {
  assert(index >= 0 && index < size);
  make_data_private();
  return m_data->entries[static_cast<std::size_t>(index)];
}

const ZR_Palette_Entry& ZR_Palette::get_entry_data(int index) const {
  assert(index >= 0 && index < size);
  return m_data->entries[static_cast<std::size_t>(index)];
}

std::uint64_t ZR_Palette::change_stamp() const noexcept { return m_data->stamp; }

void ZR_Palette::make_data_private() {
  if (m_data.use_count() > 1) {
    // The clone comes before the stamp, so the palettes still sharing the old block keep their
    // data and their stamp.
    m_data = std::make_shared<Data>(*m_data);
  }
  m_data->stamp = CORRA.next_change();
}

bool ZR_Palette::install(const ZR_Color_Cube& cube) {
  const std::int32_t first = cube.get_first_index();
  const std::int32_t count = cube.get_color_count();
  // Comparing first with size - count avoids computing first + count; for example, first 250 and
  // count 10 give 250 > 246, so the cube is rejected.
  if (!cube.is_valid() || first < 0 || first > size - count) return false;
  for (std::int32_t n = 0; n < count; ++n) set_entry(first + n, cube.get_color(n));
  return true;
}
