// Display names of the settings tables' rows. The tables in this folder hold row order, values
// and flags once for every build; each language build supplies only the texts, from
// resources/<lang>/tables/settings_names.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::tables {

enum class Settings_Name : std::uint16_t {
  end_of_list,  // the empty name that ends every list; no language supplies a text for it
  paper_plain_line,
  paper_tracing,
  paper_coated_a,
  paper_matte_b,
  paper_matte_c,
  paper_matte_a_line,
  paper_photo_a_glossy,
  paper_photo_b_semigloss,
  paper_photo_a_glossy_170,
  paper_photo_b_semigloss_170,
  gamma_1_6,
  gamma_1_8,
  gamma_2_0,
  gamma_2_2,
  gamma_2_4,
  color_mode_standard,
  color_mode_presentation,
  roll_tension_auto,
  roll_tension_normal,
  roll_tension_high,
  roll_tension_extra_high,
  platen_gap_auto,
  platen_gap_wider,
  platen_gap_wide,
  platen_gap_standard,
  platen_gap_narrow,
  count
};

// A list row's name field holds 60 characters with its terminator.
inline constexpr std::size_t settings_name_field = 60;

struct Settings_Name_Text {
  Settings_Name id;
  host_string_view text;
};

// Every name but the end marker, in the order of Settings_Name.
inline constexpr std::size_t settings_name_text_count =
    static_cast<std::size_t>(Settings_Name::count) - 1;
using Settings_Name_Texts = std::array<Settings_Name_Text, settings_name_text_count>;

// What each language's text table must satisfy: one row per name, in enum order, each text
// present and short enough for the name field.
constexpr bool settings_names_complete(const Settings_Name_Texts& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (static_cast<std::size_t>(texts[i].id) != i + 1) return false;
    if (texts[i].text.empty() || texts[i].text.size() >= settings_name_field) return false;
  }
  return true;
}

// The language build's texts (resources/<lang>/tables/settings_names.cpp).
extern const Settings_Name_Texts settings_name_texts;

// The text of a name in this build's language; empty for the end marker.
host_string_view settings_name(Settings_Name id);

}  // namespace lindram::tables
