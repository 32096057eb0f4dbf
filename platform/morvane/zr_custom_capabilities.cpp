/*
 * Holds deep copies of custom capabilities in insertion order, with at most one added per key.
 * Copying the collection and adding a capability both clone through each capability's own clone
 * and throw the host allocation error on failure. clone() turns such a failure into null instead.
 */
#include "platform/morvane/zr_custom_capabilities.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

ZR_Custom_Capabilities::ZR_Custom_Capabilities(const ZR_Custom_Capabilities& other)
    : ZR_Object(other),
      m_capabilities(morvane::copy_all(other.m_capabilities,
                                       HT("ZR_Custom_Capabilities::ZR_Custom_Capabilities"))) {}

ZR_Custom_Capabilities::~ZR_Custom_Capabilities() = default;

ZR_Custom_Capabilities* ZR_Custom_Capabilities::clone() const {
  return morvane::clone_or_null(*this);
}

void ZR_Custom_Capabilities::add_capability(const ZR_Custom_Capability& capability) {
  // The copy is made before the search, so a failed allocation throws with the collection
  // unchanged. A matching key replaces the held entry in place, which keeps its index.
  auto copy = morvane::copy_of(&capability, HT("ZR_Custom_Capabilities::add_capability"));
  for (auto& held : m_capabilities) {
    if (held->get_key() == copy->get_key()) {
      held = std::move(copy);
      return;
    }
  }
  m_capabilities.push_back(std::move(copy));
}

ZR_Smart_Pointer<ZR_Custom_Capability> ZR_Custom_Capabilities::get_capability(int index) const {
  if (index < 0 || index >= get_capability_count()) return {};
  return m_capabilities[static_cast<std::size_t>(index)];
}

ZR_Smart_Pointer<ZR_Custom_Capability> ZR_Custom_Capabilities::find_capability(
    const host_char* key) const {
  const ZR_String wanted(key);
  for (const auto& capability : m_capabilities) {
    if (capability->get_key() == wanted) return capability;
  }
  return {};
}
