/*
 * Defines the entry's clone and its two resolution readers, both checked against the stored
 * resolution list.
 */
#include "platform/morvane/zr_res_color_mem.h"

#include "platform/morvane/zr_copy.h"

ZR_ResColorMem::~ZR_ResColorMem() = default;

ZR_ResColorMem* ZR_ResColorMem::clone() const { return morvane::clone_or_null(*this); }

bool ZR_ResColorMem::get_resolution(int index, float& x, float& y) const {
  // Negative indexes are rejected before the size_t cast, which would otherwise turn -1 into a
  // huge index.
  if (index < 0 || index >= get_resolution_count()) return false;
  const ZR_Resolution& resolution = m_resolutions[static_cast<std::size_t>(index)];
  x = resolution.x;
  y = resolution.y;
  return true;
}

ZR_Resolution ZR_ResColorMem::get_resolution() const {
  return m_resolutions.empty() ? ZR_Resolution{} : m_resolutions.front();
}
