// The Paper Config dialog (template 133): the eight per-paper settings of the paper shown in
// the custom properties dialog, read from paper_config_values when it opens and written back
// only by its OK.
#pragma once

#include <span>

#include "platform/framework/c_combo_box.h"
#include "platform/framework/c_dialog.h"
#include "platform/framework/c_edit.h"
#include "platform/framework/c_slider_ctrl.h"
#include "platform/framework/c_string.h"
#include "platform/win/message_box.h"
#include "settings/value_edit_rule.h"

class CDlgDetailSetting : public CDialog {
 public:
  explicit CDlgDetailSetting(CWnd* pParent = nullptr);
  ~CDlgDetailSetting() override;

  // CDialog
  INT_PTR DoModal() override;

 protected:
  // CDialog
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void OnResetToDefaults();
  void OnEditTension();
  void OnSelchangeTension();
  void OnSliderOutOfMemory(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSliderReleased(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSliderCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  void OnUpdateInkDensity();
  void OnUpdateDelayTime();
  void OnUpdatePageDrying();
  void OnUpdateFeedOffset();
  void OnUpdatePaperThick();
  void OnEditGap();
  void OnSelchangeGap();
  // A keyboard step of a slider scrolls without releasing a capture: the suction slider, which
  // has no custom-draw handler, takes its position here too.
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);

  DECLARE_MESSAGE_MAP()

 private:
  // One row per value of the dialog that has a slider or a value edit: the slider (0: none) and
  // the edit (0: none), the value's range and how the edit takes text, the slider's tick
  // frequency and whether setting its range repaints it, and the members that hold the slider,
  // the value and the edit's text.
  struct Value_Control {
    int slider;
    int edit;
    bool is_signed;
    int minimum;
    int maximum;
    int tick_frequency;
    bool repaint_on_range;
    CSliderCtrl CDlgDetailSetting::*control;
    int CDlgDetailSetting::*value;
    CString CDlgDetailSetting::*text;

    lindram::settings::Value_Edit_Rule rule() const { return {is_signed, minimum, maximum}; }
  };
  static std::span<const Value_Control> ValueControls();
  static const Value_Control* FindSlider(UINT slider);
  static const Value_Control& EditControl(int edit);
  void OnUpdateValueEdit(const Value_Control& edit);
  void SetUpControls(bool ink_text_first);
  bool SliderMoved(UINT slider) const;
  void TakeSliderPosition(UINT slider);

  CString m_strFeedOffset;
  int m_nFeedOffset = 0;
  CString m_strDelayTime;
  int m_nDelayTime = 0;
  CString m_strPageDrying;
  int m_nPageDrying = 0;
  CString m_strPaperThick;
  int m_nPaperThick = 0;
  CString m_strTension;
  int m_nTension = 0;
  CString m_strGap;
  int m_nGap = 0;
  int m_nVacuum = 0;
  CSliderCtrl m_sliderInk;
  CSliderCtrl m_sliderDelay;
  CSliderCtrl m_sliderPageDrying;
  CSliderCtrl m_sliderFeed;
  CSliderCtrl m_sliderVacuum;
  CString m_strInkDensity;
  int m_nInkDensity = 0;
};
