/*
 * Holds the chosen entry and resolution indexes plus a settings object. The default constructor
 * starts with settings from its own new, while copying and setting route the settings through
 * morvane::copy_of.
 */
#include "platform/morvane/zr_res_color_mem_configuration.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

ZR_ResColorMem_Configuration::ZR_ResColorMem_Configuration()
    : m_settings(new ZR_ResColorMem_Settings) {}

// The two indexes are taken as they are; the settings go through morvane::copy_of instead of
// assigning other's smart pointer.
ZR_ResColorMem_Configuration::ZR_ResColorMem_Configuration(
    const ZR_ResColorMem_Configuration& other)
    : ZR_Object(other),
      m_current_index(other.m_current_index),
      m_resolution_index(other.m_resolution_index),
      m_settings(
          morvane::copy_of(other.m_settings.get(),
                           HT("ZR_ResColorMem_Configuration::ZR_ResColorMem_Configuration"))) {}

ZR_ResColorMem_Configuration::~ZR_ResColorMem_Configuration() = default;

ZR_ResColorMem_Configuration* ZR_ResColorMem_Configuration::clone() const {
  return morvane::clone_or_null(*this);
}

void ZR_ResColorMem_Configuration::set_current_settings(const ZR_ResColorMem_Settings* settings) {
  m_settings = morvane::copy_of(settings, HT("ZR_ResColorMem_Configuration::set_current_settings"));
}
