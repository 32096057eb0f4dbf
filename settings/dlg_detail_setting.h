// The Paper Config dialog (template 133): the eight per-paper settings of the paper shown in
// the custom properties dialog, read from paper_config_values when it opens and written back
// only by its OK.
#pragma once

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
  // The edit of a value, its text member, value member and paired slider (null for 1033).
  struct Value_Edit;
  void OnUpdateValueEdit(const Value_Edit& edit);
  void SetUpControls(bool ink_text_first);
  // A slider, its value member and its paired edit (0: none) with the edit's text member.
  struct Slider_Pair {
    int slider;
    CSliderCtrl CDlgDetailSetting::*control;
    int CDlgDetailSetting::*value;
    int edit;
    CString CDlgDetailSetting::*text;
  };
  static const Slider_Pair* FindSlider(UINT slider);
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
