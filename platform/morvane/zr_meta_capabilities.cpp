/*
 * Keeps driver metadata and owns copies of the family and the model. Copying, setting and
 * comparing all treat the family and the model as values, not as shared pointers. Two capabilities
 * compare equal when their texts, flags and pointed-to objects match.
 */
#include "platform/morvane/zr_meta_capabilities.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

namespace {

// Both absent, or both present and equal.
template <class T>
bool same(const ZR_Smart_Pointer<T>& a, const ZR_Smart_Pointer<T>& b) {
  // Exactly one absent gives false. Both absent gives true, and *a is never dereferenced on a null
  // pointer.
  if (!a || !b) return !a && !b;
  return *a == *b;
}

}  // namespace

// The family and model copies throw the host's allocation error on failure, so a partly built copy
// is never returned.
ZR_Meta_Capabilities::ZR_Meta_Capabilities(const ZR_Meta_Capabilities& other)
    : ZR_Object(other),
      m_driver_path(other.m_driver_path),
      m_driver_version(other.m_driver_version),
      m_maker_suffix(other.m_maker_suffix),
      m_family(
          morvane::copy_of(other.m_family.get(), HT("ZR_Meta_Capabilities::ZR_Meta_Capabilities"))),
      m_model(
          morvane::copy_of(other.m_model.get(), HT("ZR_Meta_Capabilities::ZR_Meta_Capabilities"))),
      m_meta_flag(other.m_meta_flag) {}

ZR_Meta_Capabilities::~ZR_Meta_Capabilities() = default;

ZR_Meta_Capabilities* ZR_Meta_Capabilities::clone() const { return morvane::clone_or_null(*this); }

void ZR_Meta_Capabilities::set_family(const ZR_Family* family) {
  m_family = morvane::copy_of(family, HT("ZR_Meta_Capabilities::set_family"));
}

void ZR_Meta_Capabilities::set_model(const ZR_Model* model) {
  m_model = morvane::copy_of(model, HT("ZR_Meta_Capabilities::set_model"));
}

// The cheap string and flag checks run first. The family and model are compared through their own
// operator==, not by pointer.
bool ZR_Meta_Capabilities::operator==(const ZR_Meta_Capabilities& other) const {
  return m_driver_path == other.m_driver_path && m_driver_version == other.m_driver_version &&
         m_maker_suffix == other.m_maker_suffix && m_meta_flag == other.m_meta_flag &&
         same(m_family, other.m_family) && same(m_model, other.m_model);
}
