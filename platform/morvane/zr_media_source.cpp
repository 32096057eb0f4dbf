/*
 * Keeps a named media source and its sizes, each size its own copy, in the order added. Lookup is
 * by index or by exact name.
 */
#include "platform/morvane/zr_media_source.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

// copy_all copies every size, so edits to the copy's sizes leave the original untouched.
ZR_Media_Source::ZR_Media_Source(const ZR_Media_Source& other)
    : ZR_Object(other),
      m_name(other.m_name),
      m_caption(other.m_caption),
      m_sizes(morvane::copy_all(other.m_sizes, HT("ZR_Media_Source::ZR_Media_Source"))) {}

ZR_Media_Source::~ZR_Media_Source() = default;

ZR_Media_Source* ZR_Media_Source::clone() const { return morvane::clone_or_null(*this); }

void ZR_Media_Source::add_media_size(const ZR_Media_Size& size) {
  m_sizes.push_back(morvane::copy_of(&size, HT("ZR_Media_Source::add_media_size")));
}

// The index is checked against the count, so -1 or a value equal to the count gives an empty
// pointer.
ZR_Smart_Pointer<ZR_Media_Size> ZR_Media_Source::get_media_size(int index) const {
  if (index < 0 || index >= get_media_size_count()) return {};
  return m_sizes[static_cast<std::size_t>(index)];
}

// Returns the first size with that name and skips any later duplicates.
ZR_Smart_Pointer<ZR_Media_Size> ZR_Media_Source::find_media_size(const host_char* name) const {
  const ZR_String wanted(name);
  for (const auto& size : m_sizes) {
    if (size->get_name() == wanted) return size;
  }
  return {};
}
