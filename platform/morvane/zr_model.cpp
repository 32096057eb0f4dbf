/*
 * Keeps model fields with 1-based accessors for the texts and switches.
 */
#include "platform/morvane/zr_model.h"

#include "platform/morvane/zr_copy.h"

ZR_Model::~ZR_Model() = default;

ZR_Model* ZR_Model::clone() const { return morvane::clone_or_null(*this); }

const ZR_String& ZR_Model::get_model_text(int number) const {
  // A static empty string, so the returned reference stays valid after the call.
  static const ZR_String none;
  // Numbers run from 1 to text_count: 1 reads m_texts[0], and 0 returns none.
  if (number < 1 || number > text_count) return none;
  return m_texts[static_cast<std::size_t>(number - 1)];
}

// An out-of-range number returns 0, the same as a stored switch of 0.
int ZR_Model::get_model_switch(int number) const {
  if (number < 1 || number > static_cast<int>(m_switches.size())) return 0;
  return m_switches[static_cast<std::size_t>(number - 1)];
}

// Compares every field, including the texts and switches element by element.
bool ZR_Model::operator==(const ZR_Model& other) const {
  return m_flag == other.m_flag && m_entries == other.m_entries && m_name == other.m_name &&
         m_info == other.m_info && m_texts == other.m_texts && m_switches == other.m_switches &&
         m_os_version == other.m_os_version && m_driver_locale == other.m_driver_locale;
}
