// The framework's combo box. An owner-drawn one gets its entries' drawing and measuring
// reflected from its parent to DrawItem and MeasureItem.
#pragma once

#include "platform/framework/c_string.h"
#include "platform/framework/c_wnd.h"
#include "platform/win/host_text_conversion.h"

class CComboBox : public CWnd {
 public:
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  // An index outside the list leaves no entry selected (result CB_ERR).
  int SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
  }
  int AddString(const host_char* text) { return send_text(CB_ADDSTRING, 0, text); }
  int InsertString(int nIndex, const host_char* text) {
    return send_text(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), text);
  }
  int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetLBTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
  }
  // The entry's text; empty for an index outside the list.
  void GetLBText(int nIndex, CString& text) const;
  UINT_PTR GetItemData(int nIndex) const {
    return static_cast<UINT_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
  }
  int SetItemData(int nIndex, UINT_PTR data) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(data)));
  }
  int FindString(int nStartAfter, const host_char* text) const {
    return send_text(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), text);
  }
  int FindStringExact(int nStartAfter, const host_char* text) const {
    return send_text(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nStartAfter), text);
  }
  int SelectString(int nStartAfter, const host_char* text) {
    return send_text(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), text);
  }
  int SetItemHeight(int nIndex, UINT height) {
    return static_cast<int>(
        SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(height)));
  }
  int GetItemHeight(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
  }
  void ShowDropDown(BOOL bShowIt = TRUE) {
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
  }
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }

  // Owner-drawn lists: the owner's drawing of one entry, and its height. Neither does anything
  // here.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

  // CWnd
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 private:
  // The control keeps wide text; a host text goes to it converted.
  int send_text(UINT message, WPARAM wparam, const host_char* text) const {
    const win::Wide_Text wide(text);
    return static_cast<int>(
        SendMessage(message, wparam, reinterpret_cast<LPARAM>(static_cast<const char16_t*>(wide))));
  }
};
