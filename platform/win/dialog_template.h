// Dialog templates as module resources: the data a resource script's DIALOG statement holds.
//
// A module declares them in its ResourceTable (module_image.h), for example
//
//   constexpr win::DialogItemTemplate kItems[] = {
//       {win::kButtonClass, u"OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
//        94, 393, 50, 14},
//       {win::kStaticClass, nullptr, IDC_STATIC, WS_CHILD | WS_VISIBLE | SS_BITMAP, 6, 70, 64, 16,
//        138},
//   };
//   constexpr win::DialogTemplate kDialogs[] = {
//       {133, u"Paper Config", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
//        0, 0, 219, 418, u"MS Sans Serif", 9, kItems},
//   };
//   ... .dialogs = kDialogs ...
//
// Positions and sizes are in dialog units. Items are created in template order, which is also
// the order of the focus. window_class is one of the class names below (compared without
// regard to letter case); style holds the window style and the class's own style bits.
#pragma once

#include <span>

#include "platform/win/types.h"

namespace win {

inline constexpr const char16_t* kButtonClass = u"Button";
inline constexpr const char16_t* kEditClass = u"Edit";
inline constexpr const char16_t* kStaticClass = u"Static";
inline constexpr const char16_t* kComboBoxClass = u"ComboBox";
inline constexpr const char16_t* kTrackbarClass = u"msctls_trackbar32";
inline constexpr const char16_t* kProgressClass = u"msctls_progress32";
// The class of dialog windows.
inline constexpr const char16_t* kDialogClass = u"#32770";

struct DialogItemTemplate {
  const char16_t* window_class;
  const char16_t* text;  // null: empty
  int id;
  DWORD style;
  short x;
  short y;
  short cx;
  short cy;
  // For a picture (static with SS_BITMAP): the id of its bitmap resource; 0 otherwise.
  UINT image_id = 0;
};

struct DialogTemplate {
  UINT id;
  const char16_t* caption;
  DWORD style;
  short x;
  short y;
  short cx;
  short cy;
  const char16_t* font_name;
  WORD font_points;
  std::span<const DialogItemTemplate> items;
};

// Dialog units to pixels. Every dialog here uses the same base units, those of an
// "MS Sans Serif" 8 point font on a 96 dpi display: 6 pixels across per 4 horizontal units,
// 13 pixels down per 8 vertical units.
inline constexpr int kDialogBaseUnitX = 6;
inline constexpr int kDialogBaseUnitY = 13;
constexpr int dialog_units_to_pixels_x(int units) { return units * kDialogBaseUnitX / 4; }
constexpr int dialog_units_to_pixels_y(int units) { return units * kDialogBaseUnitY / 8; }

}  // namespace win
