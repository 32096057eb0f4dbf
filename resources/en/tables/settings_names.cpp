// English names of the settings tables' rows.
#include "tables/settings_names.h"
#include "platform/release/host_text.h"

namespace lindram::tables {

using enum Settings_Name;

// Texts per Settings_Name. Distinct rows may share a text, as both "Auto" rows do, so a text does
// not identify its row. extern gives the constexpr table external linkage.
extern constexpr Settings_Name_Texts settings_name_texts{{
    {paper_plain_line, HT("Plain Media (line drawing)")},
    {paper_tracing, HT("Tracing Media")},
    {paper_coated_a, HT("Coated Media A")},
    {paper_matte_b, HT("Matte Media B")},
    {paper_matte_c, HT("Matte Media C")},
    {paper_matte_a_line, HT("Matte Media A (line drawing)")},
    {paper_photo_a_glossy, HT("Photo Media A (glossy)")},
    {paper_photo_b_semigloss, HT("Photo Media B (semigloss)")},
    {paper_photo_a_glossy_170, HT("Photo Media A (glossy, 170)")},
    {paper_photo_b_semigloss_170, HT("Photo Media B (semigloss, 170)")},
    {gamma_1_6, HT("1.6")},
    {gamma_1_8, HT("1.8")},
    {gamma_2_0, HT("2.0")},
    {gamma_2_2, HT("2.2")},
    {gamma_2_4, HT("2.4")},
    {color_mode_standard, HT("TARVO Standard (sRGB)")},
    {color_mode_presentation, HT("Presentation Colors")},
    {roll_tension_auto, HT("Auto")},
    {roll_tension_normal, HT("Normal")},
    {roll_tension_high, HT("High")},
    {roll_tension_extra_high, HT("Extra High")},
    {platen_gap_auto, HT("Auto")},
    {platen_gap_wider, HT("Wider")},
    {platen_gap_wide, HT("Wide")},
    {platen_gap_standard, HT("Standard")},
    {platen_gap_narrow, HT("Narrow")},
}};
// The build stops unless settings_names_complete accepts the table.
static_assert(settings_names_complete(settings_name_texts));

}  // namespace lindram::tables
