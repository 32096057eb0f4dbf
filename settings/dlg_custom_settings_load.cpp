// Opening the custom properties dialog: the working file and palette, then every setting from
// the configuration's custom items into the members, the lists and paper_config_values.
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/release/host_text.h"
#include "settings/advanced_definitions.h"
#include "settings/dialog_control.h"
#include "settings/dialog_ids.h"
#include "settings/dlg_custom_settings.h"
#include "settings/driver_palette.h"
#include "settings/paper_config_values.h"
#include "settings/paper_record_buffers.h"
#include "tables/color_index_table.h"
#include "tables/dialog_texts.h"
#include "tables/paper_type_lists.h"

namespace ids = lindram::settings::ids;
using lindram::settings::FindCustomItem;
using lindram::settings::ItemValue;

namespace {

// Keys of the six colour rows in row order, three compare then three swap. Index k serves
// m_colorRows[k], ids::color_lists[k] and m_items[compare_color_1 + k], which works because the
// six enumerators run in the same order.
constexpr std::array<host_string_view, 6> kColorKeys = {
    HT("RASTER_RGB_Compare1_IndexColor"), HT("RASTER_RGB_Compare2_IndexColor"),
    HT("RASTER_RGB_Compare3_IndexColor"), HT("RASTER_RGB_Swap1_IndexColor"),
    HT("RASTER_RGB_Swap2_IndexColor"),    HT("RASTER_RGB_Swap3_IndexColor")};

}  // namespace

// Reads m_fResX, so it gives the configured resolution's key only after OnInitDialog has set that
// member.
host_string_view CDlgCustomSettings::ResolutionKey(host_string_view stem) const {
  return lindram::settings::ResolutionKey(stem, m_fResX);
}

// The reference is stored even when the capability is missing, so OnOK still writes the dialog's
// value into a found item; only the returned value falls back. Example: a found item holding 3
// without its capability yields the fallback, yet m_items[item] still points at it.
int CDlgCustomSettings::LoadLong(Item item, host_string_view key, int fallback,
                                 const ZR_Plotter_Configuration& configuration,
                                 const ZR_Plotter_Capabilities& capabilities) {
  m_items[item] = FindCustomItem(configuration, key);
  if (!lindram::settings::HasCustomCapability(capabilities, key)) return fallback;
  // A capability without its item leaves nothing to read: the default stands in.
  return ItemValue(m_items[item]).value_or(fallback);
}

BOOL CDlgCustomSettings::OnInitDialog() {
  lindram::settings::LoadAdvancedDefinitions(GetSafeHwnd());
  m_nWorkingColor = -1;
  CDialog::OnInitDialog();
  lindram::settings::CreateDriverPalette();

  const auto capabilities = m_definition->get_plotter_capabilities();
  const auto configuration = m_definition->get_plotter_configuration();
  if (!capabilities || !configuration) {
    UpdateData(FALSE);
    return TRUE;
  }
  const auto rcm = configuration->get_res_color_mem_configuration();
  const auto setting = rcm ? rcm->get_current_settings() : nullptr;
  const int depth = setting ? setting->get_color_depth() : 0;
  // Depths 4 and 256 mean colour mode (1); any other depth, including 0 when there is no current
  // setting, means monochrome (0).
  m_bColorMode = depth == 4 || depth == 256 ? 1 : 0;
  m_fResX = setting ? setting->get_resolution().x : 0.0f;

  // Clears the eleven references change_color through swap_color_3, so a key not found below
  // leaves a null reference instead of whatever the array held.
  for (std::size_t i = change_color; i <= swap_color_3; ++i) m_items[i] = nullptr;

  for (std::size_t k = 0; k < m_colorRows.size(); ++k) {
    Color_Row& row = m_colorRows[k];
    row.m_nOtherIndex = 0;
    row.m_strText.LoadString(lindram::tables::first_named_color_string);
    m_nWorkingColor = -1;
    row.m_combo.m_nCustomColor = -1;
    // Each row starts disabled, showing the first named colour, and is enabled only when its item
    // is found.
    GetDlgItem(ids::color_lists[k])->EnableWindow(FALSE);
    const auto item = FindCustomItem(*configuration, kColorKeys[k]);
    if (item) {
      GetDlgItem(ids::color_lists[k])->EnableWindow(TRUE);
      m_items[compare_color_1 + k] = item;
      // A found item without a value keeps the row's previous colour.
      row.m_nColor = ItemValue(item).value_or(row.m_nColor);
      // Compare rows 0 to 2 get the original colour list, swap rows 3 to 5 the converted one.
      if (k < 3) {
        FillOriginalColorList(row.m_combo, row.m_nColor, row.m_strText);
      } else {
        FillConvertedColorList(row.m_combo, row.m_nColor, row.m_strText);
      }
      // Entry 8 of a filled list becomes the one the close-up treats as Other Colors and whose
      // item data it overwrites; an unfilled row keeps 0.
      row.m_nOtherIndex = 8;
    }
    // The row's last picked colour starts from the working colour reset above; the close-up copies
    // it back into m_nWorkingColor before any pick.
    m_nLastPicked[k] = m_nWorkingColor;
  }

  // A key not found leaves both the member and its reference as they were; any nonzero value is
  // stored as 1, so 5 reads as checked.
  const auto load_boolean = [&](Item item, host_string_view key, int& member) {
    const auto found = FindCustomItem(*configuration, key);
    if (!found) return;
    m_items[item] = found;
    member = ItemValue(found).value_or(0) != 0 ? 1 : 0;
  };
  load_boolean(change_color, HT("RASTER_ChangeColor"), m_bChangeColor);
  load_boolean(draw2black, HT("RASTER_Draw2Black"), m_bDraw2Black);
  load_boolean(convert_color_1, HT("RASTER_ConvertColor1"), m_bConvertColor[0]);
  load_boolean(convert_color_2, HT("RASTER_ConvertColor2"), m_bConvertColor[1]);
  load_boolean(convert_color_3, HT("RASTER_ConvertColor3"), m_bConvertColor[2]);
  ApplyEnableRules();

  const auto& caps = *capabilities;
  const auto& config = *configuration;
  m_nDeviceId = LoadLong(device_id, HT("Device_ID"), 0, config, caps);
  // Loaded before the paper list, since paper_list_for and PaperShown below use it.
  m_nCartrigeOpt = LoadLong(cartrige_opt, HT("CartrigeOpt"), 0, config, caps);
  m_nColor4Mode = LoadLong(color4_mode, HT("Color4Mode"), 0, config, caps);
  // Colour mode reads the _color item and monochrome the _mono one into the same reference, so
  // OnOK writes back to the mode that was loaded.
  m_nPaper = LoadLong(
      paper_kind_mk, m_bColorMode != 0 ? HT("PaperKindMode_mk_color") : HT("PaperKindMode_mk_mono"),
      0, config, caps);
  m_nPaperPk = LoadLong(
      paper_kind_pk, m_bColorMode != 0 ? HT("PaperKindMode_pk_color") : HT("PaperKindMode_pk_mono"),
      0, config, caps);

  lindram::settings::Dialog_Control<CComboBox> papers(*this, ids::paper_type);
  papers->ResetContent();
  const auto list = lindram::tables::paper_list_for(m_nCartrigeOpt, m_bColorMode != 0);
  // Rows are added until the table gives no row or a row with an empty name.
  for (int row = 0;; ++row) {
    const auto entry = lindram::tables::paper_type_row(list, row);
    if (!entry || entry->name.empty()) break;
    papers->InsertString(row, CString(entry->name));
  }
  papers->SetCurSel(PaperShown());

  m_nQuality = LoadLong(color_correct_mode, HT("ColorCorrectMode"), 0, config, caps);
  if (m_bColorMode != 0) FillColorModeList();
  GetDlgItem(ids::color_mode)->EnableWindow(m_bColorMode != 0);
  // Only exactly 360 dpi shows the fast label; 720, 0 or any other resolution shows the high one.
  SetDlgItemText(ids::quality_label,
                 CString(lindram::tables::dialog_text(
                     m_fResX == 360.0f ? lindram::tables::Dialog_Text::quality_fast
                                       : lindram::tables::Dialog_Text::quality_high)));

  // The per-resolution keys from here on depend on m_fResX, set above.
  m_nGamma = LoadLong(gamma_mode, ResolutionKey(HT("GammaMode")), 0, config, caps);
  m_nMonoGamma = LoadLong(mono_gamma_mode, ResolutionKey(HT("MonoGammaMode")), 0, config, caps);
  FillGammaList(PaperShown());

  m_bBidirectional =
      LoadLong(both_side_process, ResolutionKey(HT("BothSideProcess")), 0, config, caps);
  SetBidirectionalCheck();

  // These values go into the shared store rather than into members; OnOK reads them back from that
  // store. PaperThick defaults to 1, the rest to 0.
  lindram::settings::Paper_Config_Values values;
  values.roll_tension =
      LoadLong(roll_tension_mode, ResolutionKey(HT("RollTensionMode")), 0, config, caps);
  values.feed_offset = LoadLong(feed_offset, ResolutionKey(HT("FeedOffset")), 0, config, caps);
  values.ink_density = LoadLong(ink_density, ResolutionKey(HT("InkDensity")), 0, config, caps);
  values.delay_time =
      LoadLong(path_delay_time, ResolutionKey(HT("PathDelayTime")), 0, config, caps);
  values.page_drying =
      LoadLong(page_drying_time, ResolutionKey(HT("PageDryingTime")), 0, config, caps);
  values.paper_thick = LoadLong(paper_thick, ResolutionKey(HT("PaperThick")), 1, config, caps);
  values.vacuum = LoadLong(vacuum_index, ResolutionKey(HT("VacuumIndex")), 0, config, caps);
  values.gap = LoadLong(platen_gap_mode, ResolutionKey(HT("PlatenGapMode")), 0, config, caps);
  lindram::settings::SetPaperConfigValues(values);

  // The slot comes from the same paper, resolution, cartridge option and mode that OnOK later
  // passes to StorePaperRecord.
  lindram::settings::SetCurrentPaperSlot(
      lindram::settings::GetPaperSlot(PaperShown(), m_fResX, m_nCartrigeOpt, m_bColorMode));
  // Pushes the members into the controls once all of them are final.
  UpdateData(FALSE);
  return TRUE;
}
