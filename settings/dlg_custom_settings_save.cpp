// OK of the custom properties dialog: the items of the configured resolution from the dialog,
// the paper shown into its record and the working file, and the other resolution's items from
// that paper's other record.
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_calls.h"
#include "settings/advanced_definitions.h"
#include "settings/dlg_custom_settings.h"
#include "settings/paper_config_values.h"
#include "settings/paper_record_buffers.h"
#include "settings/settings_committed.h"
#include "settings/tag_scanner.h"
#include "tables/dialog_texts.h"
#include "tables/paper_type_lists.h"

using lindram::settings::WriteBooleanItem;
using lindram::settings::WriteLongItem;
using lindram::tables::at;
using lindram::tables::Paper_Setting;

// Writes the other resolution's eleven per-paper items from the paper's record at that resolution.
// It replaces the per-resolution references in m_items, so it must run after OnOK has written the
// configured resolution.
void CDlgCustomSettings::WriteOtherResolution(const ZR_Plotter_Configuration& configuration) {
  // Only an mk paper of its list has records; for any other the other resolution's items keep
  // what they hold (they would otherwise get the values of whichever record was read last).
  const auto list = lindram::tables::paper_list_for(m_nCartrigeOpt, m_bColorMode != 0);
  // A nonzero cartridge option or a paper index outside the list returns with nothing written.
  if (m_nCartrigeOpt != 0 || m_nPaper < 0 ||
      static_cast<std::size_t>(m_nPaper) >= lindram::tables::paper_type_count(list)) {
    return;
  }
  // Exactly 360 dpi makes 720 the other resolution; any other value, 720 or 0 included, makes it
  // 360.
  const bool at_360 = m_fResX == 360.0f;
  const auto other = at_360 ? lindram::settings::Record_Resolution::dpi720
                            : lindram::settings::Record_Resolution::dpi360;
  // Colour papers are numbered from record 1 and monochrome ones from 11, so paper 2 is record 3
  // in colour mode and 13 in monochrome.
  const int paper = m_bColorMode != 0 ? m_nPaper + 1 : m_nPaper + 11;
  // Starts zeroed, so any field the parse leaves unset is written as 0.
  lindram::tables::Per_Paper_Settings record{};
  lindram::settings::ParsePaperRecord(
      lindram::settings::TextIn(lindram::settings::PaperRecordBuffer(paper, other)), record);

  // Keys at the other resolution; configured at 360, GammaMode yields its 720 key.
  const auto key = [&](host_string_view stem) {
    return lindram::settings::ResolutionKey(stem, at_360 ? 720.0f : 360.0f);
  };
  // Each lookup replaces the configured reference, so a key missing at the other resolution leaves
  // a null one.
  const auto find = [&](Item item, host_string_view stem) {
    m_items[item] = lindram::settings::FindCustomItem(configuration, key(stem));
  };
  find(gamma_mode, HT("GammaMode"));
  find(both_side_process, HT("BothSideProcess"));
  find(roll_tension_mode, HT("RollTensionMode"));
  find(feed_offset, HT("FeedOffset"));
  find(ink_density, HT("InkDensity"));
  find(path_delay_time, HT("PathDelayTime"));
  find(paper_thick, HT("PaperThick"));
  find(vacuum_index, HT("VacuumIndex"));
  find(platen_gap_mode, HT("PlatenGapMode"));
  find(mono_gamma_mode, HT("MonoGammaMode"));
  find(page_drying_time, HT("PageDryingTime"));

  // ColorCorrectMode and the colour items have no per-resolution key and keep what OnOK wrote.
  WriteLongItem(m_items[gamma_mode], at(record, Paper_Setting::gamma));
  WriteLongItem(m_items[both_side_process], at(record, Paper_Setting::bothway));
  WriteLongItem(m_items[mono_gamma_mode], at(record, Paper_Setting::mono));
  WriteLongItem(m_items[roll_tension_mode], at(record, Paper_Setting::rolltension));
  WriteLongItem(m_items[feed_offset], at(record, Paper_Setting::feedoffset));
  WriteLongItem(m_items[ink_density], at(record, Paper_Setting::inkdensity));
  WriteLongItem(m_items[path_delay_time], at(record, Paper_Setting::delaytime));
  WriteLongItem(m_items[page_drying_time], at(record, Paper_Setting::pagedrying));
  WriteLongItem(m_items[paper_thick], at(record, Paper_Setting::paperthick));
  WriteLongItem(m_items[vacuum_index], at(record, Paper_Setting::vacuum));
  WriteLongItem(m_items[platen_gap_mode], at(record, Paper_Setting::gap));
}

void CDlgCustomSettings::OnOK() {
  const auto configuration = m_definition->get_plotter_configuration();
  // Invalid input returns before anything is committed or written, and EndDialog is not reached.
  if (!UpdateData(TRUE)) return;
  // Set before the writes; Export refuses while it is 0, and a failed rewrite below resets it.
  lindram::settings::SetSettingsCommitted(1);

  for (std::size_t k = 0; k < m_colorRows.size(); ++k) {
    CColorComboBox& list = m_colorRows[k].m_combo;
    const int selected = list.GetCurSel();
    // A list without a selection has no entry whose colour could be stored.
    if (selected < 0) continue;
    // A row whose key was not found at opening holds a null reference here.
    WriteLongItem(m_items[compare_color_1 + k], static_cast<int>(list.GetItemData(selected)));
  }
  WriteBooleanItem(m_items[change_color], m_bChangeColor != 0);
  WriteBooleanItem(m_items[draw2black], m_bDraw2Black != 0);
  WriteBooleanItem(m_items[convert_color_1], m_bConvertColor[0] != 0);
  WriteBooleanItem(m_items[convert_color_2], m_bConvertColor[1] != 0);
  WriteBooleanItem(m_items[convert_color_3], m_bConvertColor[2] != 0);

  // Read from the shared store filled at opening, so any change made to that store since then is
  // what gets written.
  const auto& values = lindram::settings::PaperConfigValues();
  WriteLongItem(m_items[device_id], m_nDeviceId);
  WriteLongItem(m_items[paper_kind_mk], m_nPaper);
  WriteLongItem(m_items[paper_kind_pk], m_nPaperPk);
  WriteLongItem(m_items[gamma_mode], m_nGamma);
  WriteLongItem(m_items[mono_gamma_mode], m_nMonoGamma);
  WriteLongItem(m_items[color_correct_mode], m_nQuality);
  WriteLongItem(m_items[both_side_process], m_bBidirectional);
  WriteLongItem(m_items[cartrige_opt], m_nCartrigeOpt);
  WriteLongItem(m_items[color4_mode], m_nColor4Mode);
  WriteLongItem(m_items[roll_tension_mode], values.roll_tension);
  WriteLongItem(m_items[feed_offset], values.feed_offset);
  WriteLongItem(m_items[ink_density], values.ink_density);
  WriteLongItem(m_items[path_delay_time], values.delay_time);
  WriteLongItem(m_items[page_drying_time], values.page_drying);
  WriteLongItem(m_items[paper_thick], values.paper_thick);
  WriteLongItem(m_items[vacuum_index], values.vacuum);
  WriteLongItem(m_items[platen_gap_mode], values.gap);

  // Uses the same paper, resolution, cartridge option and mode as the slot set at opening.
  lindram::settings::StorePaperRecord(PaperShown(), m_fResX, m_nCartrigeOpt, RecordOfDialog(),
                                      m_bColorMode);
  // A failed rewrite still ends with IDOK; the configuration items written above stay written.
  if (!lindram::settings::RewriteWorkingFile()) {
    // The file holds what it held: Export must not take it for what was just confirmed.
    lindram::settings::SetSettingsCommitted(0);
    ::MessageBox(
        GetSafeHwnd(),
        lindram::tables::dialog_text(lindram::tables::Dialog_Text::per_paper_not_saved).data(),
        lindram::tables::dialog_text(lindram::tables::Dialog_Text::error_caption).data(),
        MB_OK | MB_ICONERROR);
  }
  // Comes last because it repoints the per-resolution references in m_items; without a
  // configuration the other resolution is left untouched.
  if (configuration) WriteOtherResolution(*configuration);
  EndDialog(IDOK);
}
