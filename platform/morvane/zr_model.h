// The printer model that a plotter definition describes.
#pragma once

#include <array>
#include <vector>

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/release/host_text.h"

// A kind and a value recorded by add_model_entry; the defaulted == compares both, so two entry
// vectors compare equal only with equal entries in the same order.
struct ZR_Model_Entry {
  int kind = 0;
  int value = 0;
  bool operator==(const ZR_Model_Entry&) const = default;
};

class MORVANE_API ZR_Model : public ZR_Object {
 public:
  // The number of text slots: set_model_text_1 to set_model_text_6 fill indexes 0 to 5, and
  // get_model_text takes numbers 1 to text_count.
  static constexpr int text_count = 6;

  ZR_Model() = default;
  ZR_Model(const ZR_Model&) = default;
  ~ZR_Model() override;
  virtual ZR_Model* clone() const;

  void set_model_flag(int flag) { m_flag = flag; }
  // Entries are appended in call order, and a repeated kind or pair is kept as a second entry.
  void add_model_entry(int kind, int value) { m_entries.push_back({kind, value}); }
  void set_model_name(const host_char* name) { m_name = name; }
  void set_model_info(const host_char* info) { m_info = info; }
  // Setter number n writes index n - 1, so text 1 is m_texts[0]; the switch setters map 1 to 3
  // onto indexes 0 to 2 the same way.
  void set_model_text_1(const host_char* text) { m_texts[0] = text; }
  void set_model_text_2(const host_char* text) { m_texts[1] = text; }
  void set_model_text_3(const host_char* text) { m_texts[2] = text; }
  void set_model_text_4(const host_char* text) { m_texts[3] = text; }
  void set_model_text_5(const host_char* text) { m_texts[4] = text; }
  void set_model_text_6(const host_char* text) { m_texts[5] = text; }
  void set_model_switch_1(int value) { m_switches[0] = value; }
  void set_model_switch_2(int value) { m_switches[1] = value; }
  void set_model_switch_3(int value) { m_switches[2] = value; }
  void set_os_version(const host_char* version) { m_os_version = version; }
  void set_driver_locale(const host_char* locale) { m_driver_locale = locale; }

  int get_model_flag() const noexcept { return m_flag; }
  const std::vector<ZR_Model_Entry>& get_model_entries() const noexcept { return m_entries; }
  const ZR_String& get_model_name() const noexcept { return m_name; }
  const ZR_String& get_model_info() const noexcept { return m_info; }
  // Texts 1 to 6; an empty text for any other number.
  const ZR_String& get_model_text(int number) const;
  // Switches 1 to 3; 0 for any other number.
  int get_model_switch(int number) const;
  const ZR_String& get_os_version() const noexcept { return m_os_version; }
  const ZR_String& get_driver_locale() const noexcept { return m_driver_locale; }

  bool operator==(const ZR_Model& other) const;

 private:
  int m_flag = 0;
  std::vector<ZR_Model_Entry> m_entries;
  ZR_String m_name;
  ZR_String m_info;
  std::array<ZR_String, text_count> m_texts;
  // Braces value-initialise the switches, so a switch never set reads 0, as an out-of-range number
  // does.
  std::array<int, 3> m_switches{};
  ZR_String m_os_version;
  ZR_String m_driver_locale;
};
