/*
 * Implements the custom properties dialog. Data exchange moves the check boxes, the six colour
 * lists and the texts of the three option lists between the controls and the members. The handlers
 * toggle state, apply the enable rules again and mark the settings uncommitted. A paper change
 * saves the shown paper's values into its record, then loads the chosen paper's record into the
 * dialog members and the Paper Config values, before the gamma, colour mode and bidirectional
 * controls are filled again. Help goes either to HTML help or to WinHelp, as the release setting
 * chooses.
 */
#include "settings/dlg_custom_settings.h"

#include "platform/framework/c_data_exchange.h"
#include "platform/release/host_text.h"
#include "platform/vomra/help.h"
#include "settings/dialog_control.h"
#include "settings/dialog_ids.h"
#include "settings/dlg_detail_setting.h"
#include "settings/help_file.h"
#include "settings/paper_config_values.h"
#include "settings/paper_record_buffers.h"
#include "settings/settings_committed.h"
#include "tables/color_index_table.h"
#include "tables/option_lists.h"
#include "tables/paper_type_lists.h"

namespace ids = lindram::settings::ids;
using lindram::settings::Dialog_Control;
using lindram::settings::SetSettingsCommitted;
using lindram::tables::Option_List;

namespace {

CString string_resource(unsigned id) {
  CString text;
  text.LoadString(id);
  return text;
}

void FillList(CComboBox& list, Option_List rows, int selected) {
  list.ResetContent();
  // Rows are added until the table has no row or gives a row with an empty name, so the table's
  // end sets the list's length.
  for (int row = 0;; ++row) {
    const auto entry = lindram::tables::option_row(rows, row);
    if (!entry || entry->name.empty()) break;
    list.InsertString(row, CString(entry->name));
  }
  list.SetCurSel(selected);
}

}  // namespace

Color_Row::Color_Row()
    : m_combo(-1), m_strText(string_resource(lindram::tables::first_named_color_string)) {}

BEGIN_MESSAGE_MAP(CDlgCustomSettings, CDialog)
ON_BN_CLICKED(ids::help, OnHelp)
ON_WM_HELPINFO()
ON_BN_CLICKED(ids::apply_color_conversion, OnApplyColorConversion)
ON_BN_CLICKED(ids::convert_all_to_black, OnConvertAllToBlack)
ON_BN_CLICKED(ids::apply_row_1, OnApplySubstitution1)
ON_BN_CLICKED(ids::apply_row_2, OnApplySubstitution2)
ON_BN_CLICKED(ids::apply_row_3, OnApplySubstitution3)
ON_CBN_CLOSEUP(ids::screen_color_1, OnCloseupColorCombo1)
ON_CBN_CLOSEUP(ids::screen_color_2, OnCloseupColorCombo2)
ON_CBN_CLOSEUP(ids::screen_color_3, OnCloseupColorCombo3)
ON_CBN_CLOSEUP(ids::print_color_1, OnCloseupColorCombo4)
ON_CBN_CLOSEUP(ids::print_color_2, OnCloseupColorCombo5)
ON_CBN_CLOSEUP(ids::print_color_3, OnCloseupColorCombo6)
ON_CBN_EDITCHANGE(ids::color_mode, OnEditColorMode)
ON_CBN_EDITUPDATE(ids::color_mode, OnEditColorMode)
ON_CBN_SELCHANGE(ids::color_mode, OnSelchangeColorMode)
ON_CBN_EDITCHANGE(ids::gamma, OnEditGamma)
ON_CBN_EDITUPDATE(ids::gamma, OnEditGamma)
ON_CBN_SELCHANGE(ids::gamma, OnSelchangeGamma)
ON_CBN_EDITCHANGE(ids::paper_type, OnEditPaperType)
ON_CBN_EDITUPDATE(ids::paper_type, OnEditPaperType)
ON_CBN_SELCHANGE(ids::paper_type, OnSelchangePaperType)
ON_BN_CLICKED(ids::paper_config, OnPaperConfig)
ON_BN_CLICKED(ids::export_button, OnExport)
ON_BN_CLICKED(ids::import_button, OnImport)
ON_BN_CLICKED(ids::bidirectional, OnBidirectionalPrinting)
END_MESSAGE_MAP()

CDlgCustomSettings::CDlgCustomSettings(ZR_Smart_Pointer<ZR_Plotter_Definition> definition,
                                       CWnd* pParent)
    : CDialog(ids::custom_properties_dialog, pParent), m_definition(std::move(definition)) {}

CDlgCustomSettings::~CDlgCustomSettings() = default;

BOOL CDlgCustomSettings::Create(const WCHAR*, CWnd* pParentWnd) {
  return CDialog::Create(MAKEINTRESOURCEW(ids::custom_properties_dialog), pParentWnd);
}

BOOL CDlgCustomSettings::PreCreateWindow(CREATESTRUCTW& cs) { return CDialog::PreCreateWindow(cs); }

INT_PTR CDlgCustomSettings::DoModal() { return CDialog::DoModal(); }

void CDlgCustomSettings::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, ids::apply_color_conversion, m_bChangeColor);
  DDX_Check(pDX, ids::convert_all_to_black, m_bDraw2Black);
  for (std::size_t k = 0; k < ids::apply_rows.size(); ++k) {
    DDX_Check(pDX, ids::apply_rows[k], m_bConvertColor[k]);
  }
  // Binding the control first subclasses it as the owner-drawn list before its text is exchanged.
  for (std::size_t k = 0; k < m_colorRows.size(); ++k) {
    DDX_Control(pDX, ids::color_lists[k], m_colorRows[k].m_combo);
    DDX_CBString(pDX, ids::color_lists[k], m_colorRows[k].m_strText);
  }
  DDX_CBString(pDX, ids::color_mode, m_strQuality);
  DDX_CBString(pDX, ids::gamma, m_strGamma);
  DDX_CBString(pDX, ids::paper_type, m_strPaper);
  // Runs on every exchange, in both directions: a row colour that is in the colour table but is
  // none of the named colours becomes the swatch of its list's unnamed entries.
  for (Color_Row& row : m_colorRows) {
    const auto color = static_cast<std::uint32_t>(row.m_nColor);
    if (lindram::tables::named_color_index(color) < 0 &&
        lindram::tables::color_table_index(color) > 0) {
      row.m_combo.m_nCustomColor = row.m_nColor;
    }
  }
}

void CDlgCustomSettings::EnableRow(int row, bool enable) {
  // Row k's screen list and its print list, which sits three places later in color_lists.
  GetDlgItem(ids::color_lists[static_cast<std::size_t>(row)])->EnableWindow(enable);
  GetDlgItem(ids::color_lists[static_cast<std::size_t>(row) + 3])->EnableWindow(enable);
}

void CDlgCustomSettings::ApplyEnableRules() {
  // Convert-all-to-black can be used only with colour conversion on. The substitution rows need
  // conversion on and convert-all off, and each row's lists also need that row's own Apply check.
  GetDlgItem(ids::convert_all_to_black)->EnableWindow(m_bChangeColor != 0);
  const bool rows = m_bChangeColor != 0 && m_bDraw2Black == 0;
  for (int k = 0; k < 3; ++k) {
    GetDlgItem(ids::apply_rows[static_cast<std::size_t>(k)])->EnableWindow(rows);
    EnableRow(k, rows && m_bConvertColor[static_cast<std::size_t>(k)] != 0);
  }
}

void CDlgCustomSettings::OnApplyColorConversion() {
  // Toggles the member rather than reading the control, then sets the check from the member so the
  // two stay in step.
  m_bChangeColor = m_bChangeColor != 0 ? 0 : 1;
  CheckDlgButton(ids::apply_color_conversion, m_bChangeColor != 0 ? BST_CHECKED : BST_UNCHECKED);
  ApplyEnableRules();
}

void CDlgCustomSettings::OnConvertAllToBlack() {
  m_bDraw2Black = m_bDraw2Black != 0 ? 0 : 1;
  CheckDlgButton(ids::convert_all_to_black, m_bDraw2Black != 0 ? BST_CHECKED : BST_UNCHECKED);
  ApplyEnableRules();
}

void CDlgCustomSettings::OnApplySubstitution(int row) {
  int& apply = m_bConvertColor[static_cast<std::size_t>(row)];
  apply = apply != 0 ? 0 : 1;
  CheckDlgButton(ids::apply_rows[static_cast<std::size_t>(row)],
                 apply != 0 ? BST_CHECKED : BST_UNCHECKED);
  // Only the row's lists are switched here; the row's Apply check keeps the state ApplyEnableRules
  // gave it.
  EnableRow(row, apply != 0);
}

void CDlgCustomSettings::OnApplySubstitution1() { OnApplySubstitution(0); }
void CDlgCustomSettings::OnApplySubstitution2() { OnApplySubstitution(1); }
void CDlgCustomSettings::OnApplySubstitution3() { OnApplySubstitution(2); }

void CDlgCustomSettings::OnBidirectionalPrinting() {
  // m_bBidirectional takes no part in DoDataExchange, so it is read from the button here.
  m_bBidirectional = IsDlgButtonChecked(ids::bidirectional) == BST_CHECKED ? 1 : 0;
  UpdateData(TRUE);
  SetSettingsCommitted(0);
}

void CDlgCustomSettings::OnSelchangeColorMode() {
  // Only the selection index is kept here; typed text reaches m_strQuality through UpdateData.
  m_nQuality = Dialog_Control<CComboBox>(*this, ids::color_mode)->GetCurSel();
}

// A non-zero m_nCartrigeOpt selects the pk paper member, zero selects the mk one.
int CDlgCustomSettings::PaperShown() const { return m_nCartrigeOpt != 0 ? m_nPaperPk : m_nPaper; }

int CDlgCustomSettings::MonochromePaperFlag(int paper) const {
  const auto list = lindram::tables::paper_list_for(m_nCartrigeOpt, false);
  const auto row = lindram::tables::paper_type_row(list, paper);
  // A paper outside the list, or a row with an empty name, has flag 0.
  return row && !row->name.empty() ? row->flag : 0;
}

void CDlgCustomSettings::OnSelchangeGamma() {
  const int selected = Dialog_Control<CComboBox>(*this, ids::gamma)->GetCurSel();
  // The monochrome gamma is edited only with colour mode off and a paper whose flag is 1; in every
  // other case the colour gamma is edited.
  if (m_bColorMode == 0 && MonochromePaperFlag(PaperShown()) == 1) {
    m_nMonoGamma = selected;
  } else {
    m_nGamma = selected;
  }
  SetSettingsCommitted(0);
}

void CDlgCustomSettings::FillGammaList(int paper) {
  Dialog_Control<CComboBox> list(*this, ids::gamma);
  if (m_bColorMode == 0 && MonochromePaperFlag(paper) == 1) {
    FillList(*list, Option_List::mono_gamma, m_nMonoGamma);
  } else {
    FillList(*list, Option_List::gamma, m_nGamma);
  }
}

void CDlgCustomSettings::FillColorModeList() {
  Dialog_Control<CComboBox> list(*this, ids::color_mode);
  list->ResetContent();
  if (m_bColorMode != 0) FillList(*list, Option_List::color_mode, m_nQuality);
  // With colour mode off the list is left empty and disabled, and m_nQuality stays as it was.
  list->EnableWindow(m_bColorMode != 0);
}

void CDlgCustomSettings::SetBidirectionalCheck() {
  // Any value other than 0 and 1 leaves the check box as it was.
  if (m_bBidirectional == 0) CheckDlgButton(ids::bidirectional, BST_UNCHECKED);
  if (m_bBidirectional == 1) CheckDlgButton(ids::bidirectional, BST_CHECKED);
}

lindram::tables::Per_Paper_Settings CDlgCustomSettings::RecordOfDialog() const {
  using lindram::tables::Paper_Setting;
  lindram::tables::Per_Paper_Settings record{};
  lindram::tables::at(record, Paper_Setting::gamma) = m_nGamma;
  lindram::tables::at(record, Paper_Setting::bothway) = m_bBidirectional;
  lindram::tables::at(record, Paper_Setting::mono) = m_nMonoGamma;
  // The rest of the record comes from the current Paper Config values.
  lindram::settings::PutPaperConfig(lindram::settings::PaperConfigValues(), record);
  return record;
}

void CDlgCustomSettings::TakeRecord(const lindram::tables::Per_Paper_Settings& record) {
  using lindram::tables::Paper_Setting;
  m_nGamma = lindram::tables::at(record, Paper_Setting::gamma);
  m_bBidirectional = lindram::tables::at(record, Paper_Setting::bothway);
  m_nMonoGamma = lindram::tables::at(record, Paper_Setting::mono);
  // Besides the three dialog members, the record's remaining values become the current Paper
  // Config values.
  lindram::settings::SetPaperConfigValues(lindram::settings::PaperConfigOf(record));
}

void CDlgCustomSettings::OnSelchangePaperType() {
  const int selected = Dialog_Control<CComboBox>(*this, ids::paper_type)->GetCurSel();
  const int shown = PaperShown();
  // The paper shown chosen again keeps the values shown, edits included. Another paper: the
  // shown one's values go to its record and the chosen one's record is shown. The pk ink set,
  // papers outside their list and other resolutions have no records: storing and loading then
  // do nothing, and the values shown stay.
  if (selected != shown) {
    // Stored under the old paper number, before the member changes, so the edits go to the paper
    // that showed them.
    lindram::settings::StorePaperRecord(shown, m_fResX, m_nCartrigeOpt, RecordOfDialog(),
                                        m_bColorMode);
    (m_nCartrigeOpt != 0 ? m_nPaperPk : m_nPaper) = selected;
    // Values the record lacks keep what the dialog shows.
    lindram::tables::Per_Paper_Settings record = RecordOfDialog();
    lindram::settings::LoadPaperRecord(selected, m_fResX, m_nCartrigeOpt, record, m_bColorMode);
    TakeRecord(record);
  }
  // Filled again in either case, since the gamma list depends on the paper's monochrome flag.
  FillGammaList(selected);
  FillColorModeList();
  SetBidirectionalCheck();
  SetSettingsCommitted(0);
}

// Only the member texts are refreshed; unlike gamma and paper edits, this does not mark the
// settings uncommitted.
void CDlgCustomSettings::OnEditColorMode() { UpdateData(TRUE); }

void CDlgCustomSettings::OnEditGamma() {
  UpdateData(TRUE);
  SetSettingsCommitted(0);
}

void CDlgCustomSettings::OnEditPaperType() {
  UpdateData(TRUE);
  SetSettingsCommitted(0);
}

void CDlgCustomSettings::OnPaperConfig() {
  CDlgDetailSetting paper_config(nullptr);
  // Before it opens, the Paper Config dialog is told which paper slot it edits, taken from the
  // paper shown, the resolution, the ink set and the colour mode.
  lindram::settings::SetCurrentPaperSlot(
      lindram::settings::GetPaperSlot(PaperShown(), m_fResX, m_nCartrigeOpt, m_bColorMode));
  // Cancelling it leaves the committed flag as it was.
  if (paper_config.DoModal() == IDOK) SetSettingsCommitted(0);
}

void CDlgCustomSettings::OnHelp() {
  if constexpr (lindram::release::html_help) {
    _DoHtmlHelp(lindram::settings::HelpFileName().c_str(), HT("html/menu02"), 0);
  } else {
    _DoHelp(GetSafeHwnd(), lindram::settings::HelpFileName().c_str(),
            HT("Custom Properties setting"), 0, 0);
  }
}

BOOL CDlgCustomSettings::OnHelpInfo(HELPINFO* pHelpInfo) {
  if constexpr (!lindram::release::html_help) {
    if (pHelpInfo != nullptr) {
      // Context help is shown only in WinHelp builds; both builds report the message as handled,
      // so it is not passed on to the parent.
      _DoHelp(GetSafeHwnd(), lindram::settings::HelpFileName().c_str(), nullptr, HELP_CONTEXTPOPUP,
              pHelpInfo->dwContextId);
    }
  }
  return TRUE;
}

void CDlgCustomSettings::OnCancel() {
  // Cancel marks the settings uncommitted before closing, as the change handlers do.
  SetSettingsCommitted(0);
  CDialog::OnCancel();
}
