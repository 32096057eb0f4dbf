/*
 * Copies I/O capabilities and looks up kind and value pairs among them.
 */
#include "platform/morvane/zr_plotter_io_capabilities.h"

#include "platform/morvane/zr_copy.h"

#include <algorithm>

ZR_Plotter_IO_Capabilities::~ZR_Plotter_IO_Capabilities() = default;

ZR_Plotter_IO_Capabilities* ZR_Plotter_IO_Capabilities::clone() const {
  return morvane::clone_or_null(*this);
}

bool ZR_Plotter_IO_Capabilities::has_io_entry(int kind, int value) const {
  // Kind and value are compared together, so (2, 7) is not found when only (2, 5) and (3, 7) were
  // added.
  return std::find(m_entries.begin(), m_entries.end(), ZR_IO_Entry{kind, value}) != m_entries.end();
}
