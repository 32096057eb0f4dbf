/*
 * Runs a modal dialog that edits the eight per-paper values held by paper_config_values:
 * OnInitDialog copies them into int members, SetUpControls pushes those into five sliders, their
 * edits and two option lists, and only OnOK writes them back. One static table, ValueControls,
 * ties each slider and edit to its range and to member pointers for the slider, the int value and
 * the edit text, so handlers look a row up by control id instead of naming members. Slider moves
 * reach the value through custom draw, capture release and horizontal scroll; typed text reaches
 * it through OnUpdateValueEdit, which checks the text and moves the slider.
 */
#include "settings/dlg_detail_setting.h"

#include <span>
#include <stdexcept>
#include <string>

#include "platform/framework/c_data_exchange.h"
#include "platform/release/host_text.h"
#include "settings/dialog_control.h"
#include "settings/dialog_ids.h"
#include "settings/paper_config_values.h"
#include "tables/option_lists.h"
#include "tables/suction_levels.h"

namespace ids = lindram::settings::ids;
using lindram::settings::CheckValueEdit;
using lindram::settings::Value_Edit_Check;
using lindram::settings::Value_Edit_Rule;

namespace {

// Plain signed decimal text for the edits, e.g. -5 gives "-5".
CString decimal(int value) {
  CString text;
  text.Format(HT("%d"), value);
  return text;
}

// The loop has no fixed bound: it ends at the first row the table does not give or whose name is
// empty, so the list holds exactly the named rows before that point.
void FillOptionList(const CWnd& dialog, int id, lindram::tables::Option_List rows, int selected) {
  lindram::settings::Dialog_Control<CComboBox> combo(dialog, id);
  combo->ResetContent();
  for (int row = 0;; ++row) {
    const auto entry = lindram::tables::option_row(rows, row);
    if (!entry || entry->name.empty()) break;
    combo->InsertString(row, CString(entry->name));
  }
  combo->SetCurSel(selected);
}

}  // namespace

// Four sliders share OnSliderCustomDraw; the vacuum slider has none and is followed through
// capture release and OnHScroll. Both combo boxes send edit-change and edit-update to handlers
// that only run UpdateData.
BEGIN_MESSAGE_MAP(CDlgDetailSetting, CDialog)
ON_BN_CLICKED(ids::reset_to_defaults, OnResetToDefaults)
ON_CBN_EDITCHANGE(ids::roll_tension, OnEditTension)
ON_CBN_EDITUPDATE(ids::roll_tension, OnEditTension)
ON_CBN_SELCHANGE(ids::roll_tension, OnSelchangeTension)
ON_NOTIFY(NM_OUTOFMEMORY, ids::ink_slider, OnSliderOutOfMemory)
ON_NOTIFY(NM_OUTOFMEMORY, ids::delay_slider, OnSliderOutOfMemory)
ON_NOTIFY(NM_OUTOFMEMORY, ids::page_drying_slider, OnSliderOutOfMemory)
ON_NOTIFY(NM_OUTOFMEMORY, ids::feed_slider, OnSliderOutOfMemory)
ON_NOTIFY(NM_OUTOFMEMORY, ids::vacuum_slider, OnSliderOutOfMemory)
ON_NOTIFY(NM_RELEASEDCAPTURE, ids::ink_slider, OnSliderReleased)
ON_NOTIFY(NM_RELEASEDCAPTURE, ids::delay_slider, OnSliderReleased)
ON_NOTIFY(NM_RELEASEDCAPTURE, ids::page_drying_slider, OnSliderReleased)
ON_NOTIFY(NM_RELEASEDCAPTURE, ids::feed_slider, OnSliderReleased)
ON_NOTIFY(NM_RELEASEDCAPTURE, ids::vacuum_slider, OnSliderReleased)
ON_EN_UPDATE(ids::ink_edit, OnUpdateInkDensity)
ON_EN_UPDATE(ids::delay_edit, OnUpdateDelayTime)
ON_EN_UPDATE(ids::page_drying_edit, OnUpdatePageDrying)
ON_EN_UPDATE(ids::feed_edit, OnUpdateFeedOffset)
ON_EN_UPDATE(ids::paper_thick_edit, OnUpdatePaperThick)
ON_NOTIFY(NM_CUSTOMDRAW, ids::ink_slider, OnSliderCustomDraw)
ON_NOTIFY(NM_CUSTOMDRAW, ids::delay_slider, OnSliderCustomDraw)
ON_NOTIFY(NM_CUSTOMDRAW, ids::page_drying_slider, OnSliderCustomDraw)
ON_NOTIFY(NM_CUSTOMDRAW, ids::feed_slider, OnSliderCustomDraw)
ON_CBN_EDITCHANGE(ids::platen_gap, OnEditGap)
ON_CBN_EDITUPDATE(ids::platen_gap, OnEditGap)
ON_CBN_SELCHANGE(ids::platen_gap, OnSelchangeGap)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CDlgDetailSetting::CDlgDetailSetting(CWnd* pParent) : CDialog(ids::paper_config_dialog, pParent) {}

CDlgDetailSetting::~CDlgDetailSetting() = default;

INT_PTR CDlgDetailSetting::DoModal() { return CDialog::DoModal(); }

// The length caps fit the ranges in ValueControls: 3 characters for the signed ink and feed values
// (e.g. "-50"), 2 for delay, page drying and thickness. DDX_Control binds the slider members to
// the dialog's controls, which SetUpControls needs before it calls them.
void CDlgDetailSetting::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, ids::feed_edit, m_strFeedOffset);
  DDV_MaxChars(pDX, m_strFeedOffset, 3);
  DDX_Text(pDX, ids::delay_edit, m_strDelayTime);
  DDV_MaxChars(pDX, m_strDelayTime, 2);
  DDX_Text(pDX, ids::page_drying_edit, m_strPageDrying);
  DDV_MaxChars(pDX, m_strPageDrying, 2);
  DDX_Text(pDX, ids::paper_thick_edit, m_strPaperThick);
  DDV_MaxChars(pDX, m_strPaperThick, 2);
  DDX_CBString(pDX, ids::roll_tension, m_strTension);
  DDX_CBString(pDX, ids::platen_gap, m_strGap);
  DDX_Control(pDX, ids::ink_slider, m_sliderInk);
  DDX_Control(pDX, ids::delay_slider, m_sliderDelay);
  DDX_Control(pDX, ids::page_drying_slider, m_sliderPageDrying);
  DDX_Control(pDX, ids::feed_slider, m_sliderFeed);
  DDX_Control(pDX, ids::vacuum_slider, m_sliderVacuum);
  DDX_Text(pDX, ids::ink_edit, m_strInkDensity);
  DDV_MaxChars(pDX, m_strInkDensity, 3);
}

// CDialog::OnInitDialog runs first so the data exchange has bound the sliders before SetUpControls
// uses them. The shared values are copied into members, so Cancel leaves them untouched.
BOOL CDlgDetailSetting::OnInitDialog() {
  CDialog::OnInitDialog();
  const auto& values = lindram::settings::PaperConfigValues();
  m_nTension = values.roll_tension;
  m_nFeedOffset = values.feed_offset;
  m_nInkDensity = values.ink_density;
  m_nDelayTime = values.delay_time;
  m_nPaperThick = values.paper_thick;
  m_nVacuum = values.vacuum;
  m_nGap = values.gap;
  m_nPageDrying = values.page_drying;
  // false: each edit gets its text only after its slider is set.
  SetUpControls(false);
  return TRUE;
}

// An id of 0 means no such control, so the vacuum row has no edit and the thickness row has no
// slider. Rows are found by slider id in FindSlider and by edit id in EditControl.
std::span<const CDlgDetailSetting::Value_Control> CDlgDetailSetting::ValueControls() {
  using D = CDlgDetailSetting;
  // The vacuum range ends at the table's last index, e.g. a table of 10 suction levels gives 0 to
  // 9.
  constexpr int last_vacuum_index =
      static_cast<int>(lindram::tables::suction_by_vacuum_index.size()) - 1;
  // The static constexpr table exists once for the process, so the span returned stays valid. Ink
  // and feed tick every 50 and 70 over -50..50 and -70..70, which gives ticks at both ends and at
  // 0.
  static constexpr Value_Control controls[] = {
      {ids::ink_slider, ids::ink_edit, true, -50, 50, 50, true, &D::m_sliderInk, &D::m_nInkDensity,
       &D::m_strInkDensity},
      {ids::delay_slider, ids::delay_edit, false, 0, 50, 1, false, &D::m_sliderDelay,
       &D::m_nDelayTime, &D::m_strDelayTime},
      {ids::page_drying_slider, ids::page_drying_edit, false, 0, 60, 1, false,
       &D::m_sliderPageDrying, &D::m_nPageDrying, &D::m_strPageDrying},
      {ids::feed_slider, ids::feed_edit, true, -70, 70, 70, false, &D::m_sliderFeed,
       &D::m_nFeedOffset, &D::m_strFeedOffset},
      // The vacuum slider's positions are the print engine's suction levels.
      {ids::vacuum_slider, 0, false, 0, last_vacuum_index, 1, false, &D::m_sliderVacuum,
       &D::m_nVacuum, nullptr},
      {0, ids::paper_thick_edit, false, 1, 15, 0, false, nullptr, &D::m_nPaperThick,
       &D::m_strPaperThick},
  };
  return controls;
}

// Skips rows whose slider is 0, so a notification from id 0 cannot match the thickness row; an
// unknown id gives null, which callers treat as nothing to do.
const CDlgDetailSetting::Value_Control* CDlgDetailSetting::FindSlider(UINT slider) {
  for (const Value_Control& control : ValueControls()) {
    if (control.slider != 0 && static_cast<UINT>(control.slider) == slider) return &control;
  }
  return nullptr;
}

// Each OnUpdate handler below passes an edit id that has a row in the table.
const CDlgDetailSetting::Value_Control& CDlgDetailSetting::EditControl(int edit) {
  for (const Value_Control& control : ValueControls()) {
    if (control.edit == edit) return control;
  }
  throw std::logic_error("no value control for the edit");
}

// Rows without a slider are skipped; the thickness edit and both option lists are set after the
// loop.
void CDlgDetailSetting::SetUpControls(bool ink_text_first) {
  for (const Value_Control& control : ValueControls()) {
    if (control.slider == 0) continue;
    // Each step reads the value anew: the edit's update handler runs on every text set.
    int& value = this->*control.value;
    // After a reset the ink edit is set before its slider.
    const bool text_first = ink_text_first && control.edit == ids::ink_edit;
    if (text_first) SetDlgItemText(control.edit, decimal(value));
    CSliderCtrl& slider = this->*control.control;
    // The range is set before the position, so SetPos is not clamped to an earlier range.
    slider.SetRange(control.minimum, control.maximum, control.repaint_on_range ? TRUE : FALSE);
    slider.SetTicFreq(control.tick_frequency);
    // Page size 1: a page key moves the slider by one step, as an arrow key does.
    slider.SetPageSize(1);
    slider.SetPos(value);
    if (control.edit != 0 && !text_first) SetDlgItemText(control.edit, decimal(value));
  }
  // The stored tension and gap values are row indexes, used directly as the lists' selections.
  FillOptionList(*this, ids::roll_tension, lindram::tables::Option_List::roll_tension, m_nTension);
  SetDlgItemText(ids::paper_thick_edit, decimal(m_nPaperThick));
  FillOptionList(*this, ids::platen_gap, lindram::tables::Option_List::platen_gap, m_nGap);
}

// Only the members change; the shared values are not written until OK, so Cancel also drops a
// reset.
void CDlgDetailSetting::OnResetToDefaults() {
  // A stored index may give any slot: one outside the table reads as all zeros.
  const auto row = lindram::settings::DefaultPaperConfig(lindram::settings::CurrentPaperSlot());
  m_nInkDensity = row.ink_density;
  m_nDelayTime = row.delay_time;
  m_nFeedOffset = row.feed_offset;
  m_nVacuum = row.vacuum;
  m_nTension = row.roll_tension;
  m_nPaperThick = row.paper_thick;
  m_nGap = row.gap;
  m_nPageDrying = row.page_drying;
  SetUpControls(true);
}

// UpdateData(TRUE) refreshes every bound member, m_strTension and m_strGap among them; the row
// numbers m_nTension and m_nGap change only on a selection change.
void CDlgDetailSetting::OnEditTension() { UpdateData(TRUE); }
void CDlgDetailSetting::OnEditGap() { UpdateData(TRUE); }

void CDlgDetailSetting::OnSelchangeTension() {
  m_nTension = lindram::settings::Dialog_Control<CComboBox>(*this, ids::roll_tension)->GetCurSel();
}

void CDlgDetailSetting::OnSelchangeGap() {
  m_nGap = lindram::settings::Dialog_Control<CComboBox>(*this, ids::platen_gap)->GetCurSel();
}

// Reports 0 and does nothing else.
void CDlgDetailSetting::OnSliderOutOfMemory(NMHDR*, LRESULT* pResult) { *pResult = 0; }

// True only when the slider's position differs from the value held; an unknown slider gives false.
bool CDlgDetailSetting::SliderMoved(UINT slider) const {
  const Value_Control* control = FindSlider(slider);
  return control != nullptr && (this->*control->control).GetPos() != this->*control->value;
}

// Copies the position into the value and, for rows with an edit, into both the edit and its text
// member so the two agree without an UpdateData.
void CDlgDetailSetting::TakeSliderPosition(UINT slider) {
  const Value_Control* control = FindSlider(slider);
  if (control == nullptr) return;
  const int position = (this->*control->control).GetPos();
  this->*control->value = position;
  if (control->edit != 0) {
    const CString text = decimal(position);
    SetDlgItemText(control->edit, text);
    this->*control->text = text;
  }
}

// Takes the position whether or not it changed.
void CDlgDetailSetting::OnSliderReleased(NMHDR* pNMHDR, LRESULT* pResult) {
  TakeSliderPosition(static_cast<UINT>(pNMHDR->idFrom));
  *pResult = 0;
}

void CDlgDetailSetting::OnSliderCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  // The edit follows the slider while it moves. A paint that shows the value already held (after
  // a typed value moved the slider) leaves the edit as typed, "+5" included.
  const auto slider = static_cast<UINT>(pNMHDR->idFrom);
  if (SliderMoved(slider)) TakeSliderPosition(slider);
  *pResult = CDRF_DODEFAULT;
}

// Only the vacuum slider is read here; the others follow through custom draw and release. A null
// scroll bar is ignored.
void CDlgDetailSetting::OnHScroll(UINT, UINT, CWnd* pScrollBar) {
  if (pScrollBar != nullptr && pScrollBar->GetDlgCtrlID() == ids::vacuum_slider) {
    m_nVacuum = m_sliderVacuum.GetPos();
  }
}

// Runs on each change of a value edit: UpdateData(TRUE) pulls the typed text into the row's text
// member, CheckValueEdit judges it against the row's signed flag and range, and the action picks
// the path. wait leaves text and value as they are; clear empties the text and pushes it back to
// the edit; cut replaces the text and stops; take stores the value and moves any slider.
void CDlgDetailSetting::OnUpdateValueEdit(const Value_Control& edit) {
  using Action = Value_Edit_Check::Action;
  UpdateData(TRUE);
  const CString typed = this->*edit.text;
  const Value_Edit_Check check = CheckValueEdit(typed.str(), edit.rule());
  switch (check.action) {
    case Action::wait: return;
    case Action::clear:
      (this->*edit.text).Empty();
      UpdateData(FALSE);
      return;
    // Setting the text raises this handler again, so the cut text is judged on that later pass.
    case Action::cut: SetDlgItemText(edit.edit, CString(check.text)); return;
    case Action::take: break;
  }
  // A non-empty text from the check replaces what was typed; an empty one keeps the typed text.
  if (!check.text.empty()) SetDlgItemText(edit.edit, CString(check.text));
  this->*edit.value = check.value;
  // The thickness row has no slider and stops here.
  if (edit.control == nullptr) return;
  (this->*edit.control).SetPos(check.value);
  // The caret at the end of the text, scrolled into view.
  lindram::settings::Dialog_Control<CEdit>(*this, edit.edit)
      ->SetSel(typed.GetLength(), typed.GetLength());
}

// Each handler looks up its row by edit id and shares the same checking path.
void CDlgDetailSetting::OnUpdateInkDensity() { OnUpdateValueEdit(EditControl(ids::ink_edit)); }
void CDlgDetailSetting::OnUpdateDelayTime() { OnUpdateValueEdit(EditControl(ids::delay_edit)); }
void CDlgDetailSetting::OnUpdatePageDrying() {
  OnUpdateValueEdit(EditControl(ids::page_drying_edit));
}
void CDlgDetailSetting::OnUpdateFeedOffset() { OnUpdateValueEdit(EditControl(ids::feed_edit)); }
void CDlgDetailSetting::OnUpdatePaperThick() {
  OnUpdateValueEdit(EditControl(ids::paper_thick_edit));
}

// UpdateData(TRUE) fails when a DDV check fails, e.g. too many characters, and the dialog then
// stays open with nothing stored. The int members go in the field order of Paper_Config_Values:
// tension, feed offset, ink density, delay time, page drying, thickness, vacuum, gap.
void CDlgDetailSetting::OnOK() {
  if (!UpdateData(TRUE)) return;
  lindram::settings::SetPaperConfigValues({m_nTension, m_nFeedOffset, m_nInkDensity, m_nDelayTime,
                                           m_nPageDrying, m_nPaperThick, m_nVacuum, m_nGap});
  EndDialog(IDOK);
}

// Closes without writing the shared values, so edits and resets are dropped.
void CDlgDetailSetting::OnCancel() { EndDialog(IDCANCEL); }
