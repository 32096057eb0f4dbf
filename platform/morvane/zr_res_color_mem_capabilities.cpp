/*
 * Keeps the entries as smart pointers made by morvane::copy_of and copy_all, each call tagged with
 * the calling function's name.
 */
#include "platform/morvane/zr_res_color_mem_capabilities.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

// Builds the entry list with morvane::copy_all over other's list instead of copying the vector of
// smart pointers directly.
ZR_ResColorMem_Capabilities::ZR_ResColorMem_Capabilities(const ZR_ResColorMem_Capabilities& other)
    : ZR_Object(other),
      m_entries(morvane::copy_all(
          other.m_entries, HT("ZR_ResColorMem_Capabilities::ZR_ResColorMem_Capabilities"))) {}

ZR_ResColorMem_Capabilities::~ZR_ResColorMem_Capabilities() = default;

ZR_ResColorMem_Capabilities* ZR_ResColorMem_Capabilities::clone() const {
  return morvane::clone_or_null(*this);
}

void ZR_ResColorMem_Capabilities::add_entry(const ZR_ResColorMem& entry) {
  m_entries.push_back(morvane::copy_of(&entry, HT("ZR_ResColorMem_Capabilities::add_entry")));
}

ZR_Smart_Pointer<ZR_ResColorMem> ZR_ResColorMem_Capabilities::get_entry(int index) const {
  // The index is checked before the size_t cast; in a three-entry list, 0 to 2 are read, while 3
  // or -1 yield an empty pointer.
  if (index < 0 || index >= get_entry_count()) return {};
  return m_entries[static_cast<std::size_t>(index)];
}
