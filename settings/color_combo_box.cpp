/*
 * Sets up owner-drawn colour drop-down lists: the fill functions load each named colour's text
 * from the string table by id, store its value as the entry's item data, and choose the entry that
 * matches a colour value. DrawItem then paints each entry as a framed colour square followed by
 * its text, with the driver palette selected while it draws. Named entries are recognised by their
 * text alone. Any other entry, such as the "Other Colors" one, is painted with the list's custom
 * colour, or white when that colour is -1.
 */
#include "settings/color_combo_box.h"

#include "platform/win/gdi.h"
#include "platform/win/host_text_conversion.h"
#include "settings/driver_palette.h"
#include "tables/color_index_table.h"

namespace {

using lindram::tables::first_named_color_string;
using lindram::tables::named_colors;
using lindram::tables::other_colors_string;

CString string_resource(unsigned id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The text id is the first named-colour id plus the index, so the string ids must follow the order
// of named_colors.
CString named_color_text(std::size_t index) {
  return string_resource(first_named_color_string + static_cast<unsigned>(index));
}

// Empties the list and appends the named colours with their values.
void fill_named(CColorComboBox& list) {
  // Emptying first means a refill never duplicates entries. Entry i is then the named colour i.
  list.ResetContent();
  for (std::size_t i = 0; i < named_colors.size(); ++i) {
    const int entry = list.AddString(named_color_text(i));
    // The colour value rides along as item data, so a caller can read a selection's colour without
    // parsing its text.
    list.SetItemData(entry, named_colors[i].value);
  }
}

}  // namespace

CColorComboBox::CColorComboBox(int nCustomColor) : m_nCustomColor(nCustomColor) {}

CColorComboBox::~CColorComboBox() = default;

// Matches by displayed text, not item data. Returns -1 for "Other Colors" and any text that is not
// a colour name.
int CColorComboBox::GetNamedColorIndex(const CString& text) const {
  for (std::size_t i = 0; i < named_colors.size(); ++i) {
    if (text == named_color_text(i)) return static_cast<int>(i);
  }
  return -1;
}

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  // itemID is -1 when there is no entry to draw, for example in an empty list, so nothing is
  // painted.
  if (static_cast<int>(item->itemID) == -1) return;
  const HDC dc = item->hDC;
  HPALETTE previous = nullptr;
  // Selecting and realizing the driver palette makes the PALETTERGB brush below map to its
  // entries. The previous palette is put back at the end.
  if (CPalette* palette = lindram::settings::DriverPalette()) {
    previous = SelectPalette(dc, static_cast<HPALETTE>(palette->GetSafeHandle()), FALSE);
    RealizePalette(dc);
  }
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));

  CString text;
  GetLBText(static_cast<int>(item->itemID), text);
  SIZE extent{};
  const std::u16string wide = win::wide_text(text.str());
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
  const RECT& box = item->rcItem;
  const int height = box.bottom - box.top;
  // The square is 4 pixels less than the row height. For a 16-pixel row it is 12 pixels from
  // left+2, and the text starts at left+17.
  const int swatch_size = height - 4;
  // ETO_OPAQUE fills the whole row with the background colour, so it must come before the square
  // is painted over it.
  ExtTextOutW(dc, box.left + swatch_size + 5, box.top + (height - extent.cy) / 2,
              ETO_OPAQUE | ETO_CLIPPED, &box, wide.c_str(), static_cast<UINT>(wide.size()),
              nullptr);

  const int named = GetNamedColorIndex(text);
  // Named entries use the table's swatch. Otherwise the custom colour is used, and -1 means white.
  const std::uint32_t swatch = named >= 0 ? named_colors[static_cast<std::size_t>(named)].swatch
                               : m_nCustomColor == -1 ? 0xFFFFFFu
                                                      : static_cast<std::uint32_t>(m_nCustomColor);
  const RECT square{box.left + 2, box.top + 2, box.left + 2 + swatch_size, box.bottom - 2};
  const HBRUSH brush =
      CreateSolidBrush(PALETTERGB(GetRValue(swatch), GetGValue(swatch), GetBValue(swatch)));
  FillRect(dc, &square, brush);
  FrameRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Only the created brush is deleted; the stock black brush is not.
  DeleteObject(brush);

  if ((item->itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &box);
  if (previous != nullptr) SelectPalette(dc, previous, FALSE);
}

// A colour that is not named leaves no selection and leaves `text` as it was.
void FillOriginalColorList(CColorComboBox& list, int color, CString& text) {
  fill_named(list);
  const int named = lindram::tables::named_color_index(static_cast<std::uint32_t>(color));
  if (named < 0) return;
  text = named_color_text(static_cast<std::size_t>(named));
  list.SetCurSel(named);
}

void FillConvertedColorList(CColorComboBox& list, int color, CString& text) {
  fill_named(list);
  // "Other Colors" comes after all named entries, and its item data is the given colour.
  const int other = list.AddString(string_resource(other_colors_string));
  list.SetItemData(other, static_cast<UINT_PTR>(static_cast<std::uint32_t>(color)));
  const int named = lindram::tables::named_color_index(static_cast<std::uint32_t>(color));
  // For a colour with no name, the index is named_colors.size(), which is the Other entry.
  const int entry = named >= 0 ? named : other;
  text = named >= 0 ? named_color_text(static_cast<std::size_t>(named))
                    : string_resource(other_colors_string);
  list.SetCurSel(entry);
}

// An unnamed colour leaves the current selection unchanged.
void SelectColorEntry(CColorComboBox& list, int color) {
  const int named = lindram::tables::named_color_index(static_cast<std::uint32_t>(color));
  if (named >= 0) list.SetCurSel(named);
}
