#include "settings/dlg_detail_setting.h"

#include <string>

#include "platform/framework/c_data_exchange.h"
#include "platform/release/host_text.h"
#include "settings/dialog_control.h"
#include "settings/dialog_ids.h"
#include "settings/paper_config_values.h"
#include "tables/option_lists.h"

namespace ids = lindram::settings::ids;
using lindram::settings::CheckValueEdit;
using lindram::settings::Value_Edit_Check;
using lindram::settings::Value_Edit_Rule;

struct CDlgDetailSetting::Value_Edit {
  int id;
  Value_Edit_Rule rule;
  CString CDlgDetailSetting::*text;
  int CDlgDetailSetting::*value;
  CSliderCtrl CDlgDetailSetting::*slider;  // null: no slider
};

namespace {

CString decimal(int value) {
  CString text;
  text.Format(HT("%d"), value);
  return text;
}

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

BEGIN_MESSAGE_MAP(CDlgDetailSetting, CDialog)
ON_BN_CLICKED(1031, OnResetToDefaults)
ON_CBN_EDITCHANGE(1032, OnEditTension)
ON_CBN_EDITUPDATE(1032, OnEditTension)
ON_CBN_SELCHANGE(1032, OnSelchangeTension)
ON_NOTIFY(NM_OUTOFMEMORY, 1034, OnSliderOutOfMemory)
ON_NOTIFY(NM_OUTOFMEMORY, 1038, OnSliderOutOfMemory)
ON_NOTIFY(NM_OUTOFMEMORY, 1043, OnSliderOutOfMemory)
ON_NOTIFY(NM_OUTOFMEMORY, 1039, OnSliderOutOfMemory)
ON_NOTIFY(NM_OUTOFMEMORY, 1040, OnSliderOutOfMemory)
ON_NOTIFY(NM_RELEASEDCAPTURE, 1034, OnSliderReleased)
ON_NOTIFY(NM_RELEASEDCAPTURE, 1038, OnSliderReleased)
ON_NOTIFY(NM_RELEASEDCAPTURE, 1043, OnSliderReleased)
ON_NOTIFY(NM_RELEASEDCAPTURE, 1039, OnSliderReleased)
ON_NOTIFY(NM_RELEASEDCAPTURE, 1040, OnSliderReleased)
ON_EN_UPDATE(1036, OnUpdateInkDensity)
ON_EN_UPDATE(1037, OnUpdateDelayTime)
ON_EN_UPDATE(1044, OnUpdatePageDrying)
ON_EN_UPDATE(1035, OnUpdateFeedOffset)
ON_EN_UPDATE(1033, OnUpdatePaperThick)
ON_NOTIFY(NM_CUSTOMDRAW, 1034, OnSliderCustomDraw)
ON_NOTIFY(NM_CUSTOMDRAW, 1038, OnSliderCustomDraw)
ON_NOTIFY(NM_CUSTOMDRAW, 1043, OnSliderCustomDraw)
ON_NOTIFY(NM_CUSTOMDRAW, 1039, OnSliderCustomDraw)
ON_CBN_EDITCHANGE(1041, OnEditGap)
ON_CBN_EDITUPDATE(1041, OnEditGap)
ON_CBN_SELCHANGE(1041, OnSelchangeGap)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CDlgDetailSetting::CDlgDetailSetting(CWnd* pParent) : CDialog(ids::paper_config_dialog, pParent) {}

CDlgDetailSetting::~CDlgDetailSetting() = default;

INT_PTR CDlgDetailSetting::DoModal() { return CDialog::DoModal(); }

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
  SetUpControls(false);
  return TRUE;
}

void CDlgDetailSetting::SetUpControls(bool ink_text_first) {
  if (ink_text_first) SetDlgItemText(ids::ink_edit, decimal(m_nInkDensity));
  m_sliderInk.SetRange(-50, 50, TRUE);
  m_sliderInk.SetTicFreq(50);
  m_sliderInk.SetPageSize(1);
  m_sliderInk.SetPos(m_nInkDensity);
  if (!ink_text_first) SetDlgItemText(ids::ink_edit, decimal(m_nInkDensity));
  m_sliderDelay.SetRange(0, 50);
  m_sliderDelay.SetTicFreq(1);
  m_sliderDelay.SetPageSize(1);
  m_sliderDelay.SetPos(m_nDelayTime);
  SetDlgItemText(ids::delay_edit, decimal(m_nDelayTime));
  m_sliderPageDrying.SetRange(0, 60);
  m_sliderPageDrying.SetTicFreq(1);
  m_sliderPageDrying.SetPageSize(1);
  m_sliderPageDrying.SetPos(m_nPageDrying);
  SetDlgItemText(ids::page_drying_edit, decimal(m_nPageDrying));
  m_sliderFeed.SetRange(-70, 70);
  m_sliderFeed.SetTicFreq(70);
  m_sliderFeed.SetPageSize(1);
  m_sliderFeed.SetPos(m_nFeedOffset);
  SetDlgItemText(ids::feed_edit, decimal(m_nFeedOffset));
  m_sliderVacuum.SetRange(0, 4);
  m_sliderVacuum.SetTicFreq(1);
  m_sliderVacuum.SetPageSize(1);
  m_sliderVacuum.SetPos(m_nVacuum);
  FillOptionList(*this, ids::roll_tension, lindram::tables::Option_List::roll_tension, m_nTension);
  SetDlgItemText(ids::paper_thick_edit, decimal(m_nPaperThick));
  FillOptionList(*this, ids::platen_gap, lindram::tables::Option_List::platen_gap, m_nGap);
}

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

void CDlgDetailSetting::OnEditTension() { UpdateData(TRUE); }
void CDlgDetailSetting::OnEditGap() { UpdateData(TRUE); }

void CDlgDetailSetting::OnSelchangeTension() {
  m_nTension = lindram::settings::Dialog_Control<CComboBox>(*this, ids::roll_tension)->GetCurSel();
}

void CDlgDetailSetting::OnSelchangeGap() {
  m_nGap = lindram::settings::Dialog_Control<CComboBox>(*this, ids::platen_gap)->GetCurSel();
}

void CDlgDetailSetting::OnSliderOutOfMemory(NMHDR*, LRESULT* pResult) { *pResult = 0; }

const CDlgDetailSetting::Slider_Pair* CDlgDetailSetting::FindSlider(UINT slider) {
  static constexpr Slider_Pair pairs[] = {
      {ids::ink_slider, &CDlgDetailSetting::m_sliderInk, &CDlgDetailSetting::m_nInkDensity,
       ids::ink_edit, &CDlgDetailSetting::m_strInkDensity},
      {ids::delay_slider, &CDlgDetailSetting::m_sliderDelay, &CDlgDetailSetting::m_nDelayTime,
       ids::delay_edit, &CDlgDetailSetting::m_strDelayTime},
      {ids::page_drying_slider, &CDlgDetailSetting::m_sliderPageDrying,
       &CDlgDetailSetting::m_nPageDrying, ids::page_drying_edit,
       &CDlgDetailSetting::m_strPageDrying},
      {ids::feed_slider, &CDlgDetailSetting::m_sliderFeed, &CDlgDetailSetting::m_nFeedOffset,
       ids::feed_edit, &CDlgDetailSetting::m_strFeedOffset},
      {ids::vacuum_slider, &CDlgDetailSetting::m_sliderVacuum, &CDlgDetailSetting::m_nVacuum, 0,
       nullptr},
  };
  for (const Slider_Pair& pair : pairs) {
    if (static_cast<UINT>(pair.slider) == slider) return &pair;
  }
  return nullptr;
}

bool CDlgDetailSetting::SliderMoved(UINT slider) const {
  const Slider_Pair* pair = FindSlider(slider);
  return pair != nullptr && (this->*pair->control).GetPos() != this->*pair->value;
}

void CDlgDetailSetting::TakeSliderPosition(UINT slider) {
  const Slider_Pair* pair = FindSlider(slider);
  if (pair == nullptr) return;
  const int position = (this->*pair->control).GetPos();
  this->*pair->value = position;
  if (pair->edit != 0) {
    const CString text = decimal(position);
    SetDlgItemText(pair->edit, text);
    this->*pair->text = text;
  }
}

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

void CDlgDetailSetting::OnHScroll(UINT, UINT, CWnd* pScrollBar) {
  if (pScrollBar != nullptr && pScrollBar->GetDlgCtrlID() == ids::vacuum_slider) {
    m_nVacuum = m_sliderVacuum.GetPos();
  }
}

void CDlgDetailSetting::OnUpdateValueEdit(const Value_Edit& edit) {
  using Action = Value_Edit_Check::Action;
  UpdateData(TRUE);
  const CString typed = this->*edit.text;
  const Value_Edit_Check check = CheckValueEdit(typed.str(), edit.rule);
  switch (check.action) {
    case Action::wait: return;
    case Action::clear:
      (this->*edit.text).Empty();
      UpdateData(FALSE);
      return;
    case Action::cut: SetDlgItemText(edit.id, CString(check.text)); return;
    case Action::take: break;
  }
  if (!check.text.empty()) SetDlgItemText(edit.id, CString(check.text));
  this->*edit.value = check.value;
  if (edit.slider == nullptr) return;
  (this->*edit.slider).SetPos(check.value);
  // The caret at the end of the text, scrolled into view.
  lindram::settings::Dialog_Control<CEdit>(*this, edit.id)
      ->SetSel(typed.GetLength(), typed.GetLength());
}

void CDlgDetailSetting::OnUpdateInkDensity() {
  OnUpdateValueEdit({ids::ink_edit,
                     {true, -50, 50},
                     &CDlgDetailSetting::m_strInkDensity,
                     &CDlgDetailSetting::m_nInkDensity,
                     &CDlgDetailSetting::m_sliderInk});
}

void CDlgDetailSetting::OnUpdateDelayTime() {
  OnUpdateValueEdit({ids::delay_edit,
                     {false, 0, 50},
                     &CDlgDetailSetting::m_strDelayTime,
                     &CDlgDetailSetting::m_nDelayTime,
                     &CDlgDetailSetting::m_sliderDelay});
}

void CDlgDetailSetting::OnUpdatePageDrying() {
  OnUpdateValueEdit({ids::page_drying_edit,
                     {false, 0, 60},
                     &CDlgDetailSetting::m_strPageDrying,
                     &CDlgDetailSetting::m_nPageDrying,
                     &CDlgDetailSetting::m_sliderPageDrying});
}

void CDlgDetailSetting::OnUpdateFeedOffset() {
  OnUpdateValueEdit({ids::feed_edit,
                     {true, -70, 70},
                     &CDlgDetailSetting::m_strFeedOffset,
                     &CDlgDetailSetting::m_nFeedOffset,
                     &CDlgDetailSetting::m_sliderFeed});
}

void CDlgDetailSetting::OnUpdatePaperThick() {
  OnUpdateValueEdit({ids::paper_thick_edit,
                     {false, 1, 15},
                     &CDlgDetailSetting::m_strPaperThick,
                     &CDlgDetailSetting::m_nPaperThick,
                     nullptr});
}

void CDlgDetailSetting::OnOK() {
  if (!UpdateData(TRUE)) return;
  lindram::settings::SetPaperConfigValues({m_nTension, m_nFeedOffset, m_nInkDensity, m_nDelayTime,
                                           m_nPageDrying, m_nPaperThick, m_nVacuum, m_nGap});
  EndDialog(IDOK);
}

void CDlgDetailSetting::OnCancel() { EndDialog(IDCANCEL); }
