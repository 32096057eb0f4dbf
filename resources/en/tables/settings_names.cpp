// English names of the settings tables' rows.
#include "tables/settings_names.h"

namespace lindram::tables {

using enum Settings_Name;

extern constexpr Settings_Name_Texts settings_name_texts{{
    {paper_plain_line, u"Plain Media (line drawing)"},
    {paper_tracing, u"Tracing Media"},
    {paper_coated_a, u"Coated Media A"},
    {paper_matte_b, u"Matte Media B"},
    {paper_matte_c, u"Matte Media C"},
    {paper_matte_a_line, u"Matte Media A (line drawing)"},
    {paper_photo_a_glossy, u"Photo Media A (glossy)"},
    {paper_photo_b_semigloss, u"Photo Media B (semigloss)"},
    {paper_photo_a_glossy_170, u"Photo Media A (glossy, 170)"},
    {paper_photo_b_semigloss_170, u"Photo Media B (semigloss, 170)"},
    {gamma_1_6, u"1.6"},
    {gamma_1_8, u"1.8"},
    {gamma_2_0, u"2.0"},
    {gamma_2_2, u"2.2"},
    {gamma_2_4, u"2.4"},
    {color_mode_standard, u"TARVO Standard (sRGB)"},
    {color_mode_presentation, u"Presentation Colors"},
    {roll_tension_auto, u"Auto"},
    {roll_tension_normal, u"Normal"},
    {roll_tension_high, u"High"},
    {roll_tension_extra_high, u"Extra High"},
    {platen_gap_auto, u"Auto"},
    {platen_gap_wider, u"Wider"},
    {platen_gap_wide, u"Wide"},
    {platen_gap_standard, u"Standard"},
    {platen_gap_narrow, u"Narrow"},
}};
static_assert(settings_names_complete(settings_name_texts));

}  // namespace lindram::tables
