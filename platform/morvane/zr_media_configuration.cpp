/*
 * Keeps the configured medium. The option is owned as its own copy and the bounds are held by
 * value.
 */
#include "platform/morvane/zr_media_configuration.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

// The option starts as a fresh ZR_Media_Option, so its flag is 0.
ZR_Media_Configuration::ZR_Media_Configuration() : m_option(new ZR_Media_Option) {}

// The names, copies and bounds are copied by value. The option goes through copy_of so the two
// objects never share it.
ZR_Media_Configuration::ZR_Media_Configuration(const ZR_Media_Configuration& other)
    : ZR_Object(other),
      m_source_name(other.m_source_name),
      m_size_name(other.m_size_name),
      m_copies(other.m_copies),
      m_bounds(other.m_bounds),
      m_option(morvane::copy_of(other.m_option.get(),
                                HT("ZR_Media_Configuration::ZR_Media_Configuration"))) {}

ZR_Media_Configuration::~ZR_Media_Configuration() = default;

ZR_Media_Configuration* ZR_Media_Configuration::clone() const {
  return morvane::clone_or_null(*this);
}

// The option is replaced only after the copy succeeds.
void ZR_Media_Configuration::set_media_option(const ZR_Media_Option* option) {
  m_option = morvane::copy_of(option, HT("ZR_Media_Configuration::set_media_option"));
}

// Returns the four stored bounds through the reference parameters unchanged, with no unit
// conversion.
void ZR_Media_Configuration::get_printable_bounds(float& x_min, float& x_max, float& y_min,
                                                  float& y_max) const {
  x_min = m_bounds.x_min;
  x_max = m_bounds.x_max;
  y_min = m_bounds.y_min;
  y_max = m_bounds.y_max;
}
