/*
 * Owns copies of media sources and media descriptions. The descriptions list also marks one entry
 * as the default. Lookups by name go through the sources in the order they were added.
 */
#include "platform/morvane/zr_media_capabilities.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

ZR_Media_Capabilities::ZR_Media_Capabilities(const ZR_Media_Capabilities& other)
    : ZR_Object(other),
      m_sources(
          morvane::copy_all(other.m_sources, HT("ZR_Media_Capabilities::ZR_Media_Capabilities"))) {
  // The default is matched by pointer identity against the original's entries. Each description is
  // added again through add_media_description, which copies it and marks the copy as default in
  // its place.
  const auto default_entry = other.m_descriptions.get_default();
  for (const auto& description : other.m_descriptions.entries()) {
    add_media_description(*description, description == default_entry);
  }
}

ZR_Media_Capabilities::~ZR_Media_Capabilities() = default;

ZR_Media_Capabilities* ZR_Media_Capabilities::clone() const {
  return morvane::clone_or_null(*this);
}

void ZR_Media_Capabilities::add_media_source(const ZR_Media_Source& source) {
  m_sources.push_back(morvane::copy_of(&source, HT("ZR_Media_Capabilities::add_media_source")));
}

void ZR_Media_Capabilities::add_media_description(const ZR_Media_Description& description,
                                                  bool is_default) {
  auto copy = morvane::copy_of(&description, HT("ZR_Media_Capabilities::add_media_description"));
  // set_default must come before append, because copy is moved into the list on the next line and
  // may be empty afterwards.
  if (is_default) m_descriptions.set_default(copy);
  m_descriptions.append(std::move(copy));
}

ZR_Smart_Pointer<ZR_Media_Source> ZR_Media_Capabilities::get_media_source(int index) const {
  if (index < 0 || index >= get_media_source_count()) return {};
  return m_sources[static_cast<std::size_t>(index)];
}

ZR_Smart_Pointer<ZR_Media_Source> ZR_Media_Capabilities::find_media_source(
    const host_char* name) const {
  const ZR_String wanted(name);
  for (const auto& source : m_sources) {
    if (source->get_name() == wanted) return source;
  }
  return {};
}

// Sources are searched in order: with Roll holding [A1] and Sheet holding [A1, A4], "A1" returns
// Roll's size.
ZR_Smart_Pointer<ZR_Media_Size> ZR_Media_Capabilities::find_media_size(
    const host_char* name) const {
  for (const auto& source : m_sources) {
    if (auto size = source->find_media_size(name)) return size;
  }
  return {};
}
