/*
 * Reads an entry's text out of the combo box as host text. Owner-draw notifications that the
 * parent passes back are handed to the overridable DrawItem and MeasureItem.
 */
#include "platform/framework/c_combo_box.h"

#include <string>
#include "platform/release/host_text.h"

void CComboBox::GetLBText(int nIndex, CString& text) const {
  const int length = GetLBTextLen(nIndex);
  // A negative length (CB_ERR) means there is no such index, so the text is emptied instead of
  // being sized from it.
  if (length < 0) {
    text.Empty();
    return;
  }
  // One extra slot holds the terminator the control writes; the resize below drops it again.
  std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
  SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(static_cast<std::size_t>(length));
  text = CString(win::host_text(buffer));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT /*lpDrawItemStruct*/) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT /*lpMeasureItemStruct*/) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM /*wparam*/, LPARAM lparam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
    *result = TRUE;
    // TRUE marks the notification as handled, with TRUE as its result.
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam));
    *result = TRUE;
    return TRUE;
  }
  return FALSE;
}
