// The custom properties dialog (template 101): colour substitution, paper type, colour mode,
// gamma and bidirectional printing of the plotter configuration being edited, the Paper Config
// dialog for the per-paper settings, and the working file of per-paper records.
#pragma once

#include <array>
#include <cstddef>

#include "platform/corra/zr_smart_pointer.h"
#include "platform/framework/c_dialog.h"
#include "platform/framework/c_string.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_text.h"
#include "platform/win/message_box.h"
#include "settings/color_combo_box.h"
#include "settings/custom_item_access.h"
#include "tables/dialog_texts.h"
#include "tables/per_paper_settings.h"

class ZR_Plotter_Capabilities;
class ZR_Plotter_Configuration;

// One colour list of a substitution row.
struct Color_Row {
  Color_Row();

  CColorComboBox m_combo;
  CString m_strText;      // the entry shown; the data exchange selects and reads it
  int m_nColor = 0;       // the colour of the row's item
  int m_nOtherIndex = 0;  // the entry that stands for the row's own colour
};

class CDlgCustomSettings : public CDialog {
 public:
  CDlgCustomSettings(ZR_Smart_Pointer<ZR_Plotter_Definition> definition, CWnd* pParent);
  ~CDlgCustomSettings() override;

  // CDialog
  using CDialog::Create;
  BOOL Create(const WCHAR* lpszTemplateName, CWnd* pParentWnd) override;
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  INT_PTR DoModal() override;

  // The custom items the dialog reads and writes, in declaration order.
  enum Item : std::size_t {
    change_color,
    draw2black,
    convert_color_1,
    convert_color_2,
    convert_color_3,
    compare_color_1,
    compare_color_2,
    compare_color_3,
    swap_color_1,
    swap_color_2,
    swap_color_3,
    device_id,
    gamma_mode,
    paper_kind_mk,
    paper_kind_pk,
    both_side_process,
    color_correct_mode,
    feed_offset,
    ink_density,
    path_delay_time,
    paper_thick,
    vacuum_index,
    cartrige_opt,
    color4_mode,
    page_drying_time,
    platen_gap_mode,
    roll_tension_mode,
    mono_gamma_mode,
    item_count
  };

 protected:
  // CDialog
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void OnHelp();
  BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  void OnApplyColorConversion();
  void OnConvertAllToBlack();
  void OnApplySubstitution1();
  void OnApplySubstitution2();
  void OnApplySubstitution3();
  void OnEditColorMode();
  void OnSelchangeColorMode();
  void OnEditGamma();
  void OnSelchangeGamma();
  void OnEditPaperType();
  void OnSelchangePaperType();
  void OnPaperConfig();
  void OnBidirectionalPrinting();
  void OnExport();
  void OnImport();
  void OnCloseupColorCombo1();
  void OnCloseupColorCombo2();
  void OnCloseupColorCombo3();
  void OnCloseupColorCombo4();
  void OnCloseupColorCombo5();
  void OnCloseupColorCombo6();

  DECLARE_MESSAGE_MAP()

 private:
  // The key of a per-resolution stem at the configured resolution.
  host_string_view ResolutionKey(host_string_view stem) const;
  // Looks the item up into its reference; the capability decides whether its value (else the
  // default) is taken.
  int LoadLong(Item item, host_string_view key, int fallback,
               const ZR_Plotter_Configuration& configuration,
               const ZR_Plotter_Capabilities& capabilities);
  void ApplyEnableRules();
  void EnableRow(int row, bool enable);
  void OnApplySubstitution(int row);
  // The paper shown and its ink kind (0 mk, else pk).
  int PaperShown() const;
  // The flag of the paper shown in the monochrome list of the ink kind; 0 outside the list.
  int MonochromePaperFlag(int paper) const;
  void FillGammaList(int paper);
  void FillColorModeList();
  void SetBidirectionalCheck();
  lindram::tables::Per_Paper_Settings RecordOfDialog() const;
  void TakeRecord(const lindram::tables::Per_Paper_Settings& record);
  void WriteOtherResolution(const ZR_Plotter_Configuration& configuration);
  // The close-up of colour row 0 to 5's list: takes the entry chosen, through the colour picker
  // for "Other Colors".
  void OnCloseupColorCombo(std::size_t row);
  // The colour picker's index for the colour, or the index given when there is no picker.
  int PickColor(int index);
  void ShowError(lindram::tables::Dialog_Text text);

  // Loaded on the first "Other Colors" and kept for the dialog's life; never freed, as the
  // picker may keep state in it.
  HMODULE m_hColorDll = nullptr;
  int m_bChangeColor = 0;
  int m_bDraw2Black = 0;
  std::array<int, 3> m_bConvertColor{};
  std::array<Color_Row, 6> m_colorRows;
  int m_bColorMode = 1;
  CString m_strQuality;
  int m_nQuality = 0;
  CString m_strGamma;
  int m_nGamma = 0;
  int m_nMonoGamma = 0;
  CString m_strPaper;
  int m_nPaper = 0;
  int m_nPaperPk = 0;
  int m_bBidirectional = 0;
  int m_nCartrigeOpt = 0;
  int m_nColor4Mode = 0;
  int m_nDeviceId = 0;
  float m_fResX = 0.0f;
  int m_nWorkingColor = -1;
  std::array<int, 6> m_nLastPicked{-1, -1, -1, -1, -1, -1};
  ZR_Smart_Pointer<ZR_Plotter_Definition> m_definition;
  std::array<lindram::settings::Item_Reference, item_count> m_items;
};
