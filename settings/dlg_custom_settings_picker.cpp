// The colour lists' close-up: the entry chosen becomes the row's colour, and "Other Colors" of a
// print colour list asks the colour picker library for one of the 256 colours.
#include "platform/colorpick/colorpick.h"
#include "platform/framework/c_dc.h"
#include "platform/win/modules.h"
#include "settings/color_picker_library.h"
#include "settings/dlg_custom_settings.h"
#include "settings/driver_palette.h"
#include "tables/color_index_table.h"

namespace {

template <class Function>
Function export_of(HMODULE library, const char* name) {
  return library != nullptr ? reinterpret_cast<Function>(GetProcAddress(library, name)) : nullptr;
}

}  // namespace

void CDlgCustomSettings::OnCloseupColorCombo1() { OnCloseupColorCombo(0); }
void CDlgCustomSettings::OnCloseupColorCombo2() { OnCloseupColorCombo(1); }
void CDlgCustomSettings::OnCloseupColorCombo3() { OnCloseupColorCombo(2); }
void CDlgCustomSettings::OnCloseupColorCombo4() { OnCloseupColorCombo(3); }
void CDlgCustomSettings::OnCloseupColorCombo5() { OnCloseupColorCombo(4); }
void CDlgCustomSettings::OnCloseupColorCombo6() { OnCloseupColorCombo(5); }

int CDlgCustomSettings::PickColor(int index) {
  if (m_hColorDll == nullptr) {
    // A failed load leaves the handle empty, so the next "Other Colors" tries again.
    m_hColorDll = lindram::settings::LoadColorPickerLibrary();
    if (const auto init = export_of<InitColorDLLFunction>(m_hColorDll, kInitColorDLLName)) init();
  }
  const auto dialog = export_of<DoColorDialogFunction>(m_hColorDll, kDoColorDialogName);
  if (dialog == nullptr) return index;

  CDC memory;
  CDC* window = GetDC();
  const BOOL made = memory.CreateCompatibleDC(window);
  ReleaseDC(window);
  if (made == FALSE) return index;
  CPalette* previous = nullptr;
  if (CPalette* palette = lindram::settings::DriverPalette()) {
    previous = memory.SelectPalette(palette, FALSE);
  }
  const int picked =
      dialog(&memory, index, static_cast<int>(lindram::tables::color_index_count), 0, 0);
  if (previous != nullptr) memory.SelectPalette(previous, FALSE);
  return picked;
}

void CDlgCustomSettings::OnCloseupColorCombo(std::size_t k) {
  const auto capabilities = m_definition->get_plotter_capabilities();
  const auto configuration = m_definition->get_plotter_configuration();
  Color_Row& row = m_colorRows[k];
  if (!capabilities || !configuration || row.m_combo.GetSafeHwnd() == nullptr ||
      !m_items[compare_color_1 + k]) {
    return;
  }
  m_nWorkingColor = m_nLastPicked[k];
  const int selected = row.m_combo.GetCurSel();
  // Without a selection the list has no colour to give (its data would read as CB_ERR).
  if (selected >= 0) row.m_nColor = static_cast<int>(row.m_combo.GetItemData(selected));

  if (selected >= 0 && selected == row.m_nOtherIndex) {
    const int index = lindram::tables::ColorToIndex(static_cast<std::uint32_t>(row.m_nColor));
    const int picked = PickColor(index);
    if (picked >= 1 && picked <= 255 && picked != index) {
      row.m_nColor =
          static_cast<int>(lindram::tables::color_index_table()[static_cast<std::size_t>(picked)]);
      row.m_combo.m_nCustomColor = row.m_nColor;
      m_nWorkingColor = row.m_nColor;
      row.m_combo.Invalidate();
    }
  }
  row.m_combo.SetItemData(row.m_nOtherIndex, static_cast<UINT_PTR>(row.m_nColor));
  SelectColorEntry(row.m_combo, row.m_nColor);
  m_nLastPicked[k] = m_nWorkingColor;
}
