// The owner-drawn colour lists of the colour substitution rows: each entry drawn with a colour
// swatch before its text. Screen colour lists hold the eight named colours; print colour lists
// add "Other Colors", which stands for the row's own colour.
#pragma once

#include <cstdint>

#include "platform/framework/c_combo_box.h"
#include "platform/framework/c_string.h"

class CColorComboBox : public CComboBox {
 public:
  explicit CColorComboBox(int nCustomColor = -1);
  ~CColorComboBox() override;

  // CComboBox
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  // 0 to 7 when the text is one of the named colours' texts (exactly, letter case included),
  // else -1.
  int GetNamedColorIndex(const CString& text) const;

  // The swatch of every entry whose text names no colour; -1 (none) is drawn white.
  int m_nCustomColor;
};

// Fill a list anew and select the entry of a value; the row text becomes that entry's text.
// A screen colour list keeps its text and selection for a value without an entry; a print
// colour list shows "Other Colors" for it, with the value as that entry's data.
void FillOriginalColorList(CColorComboBox& list, int color, CString& text);
void FillConvertedColorList(CColorComboBox& list, int color, CString& text);

// Selects the named entry of the value; any other value leaves the selection.
void SelectColorEntry(CColorComboBox& list, int color);
