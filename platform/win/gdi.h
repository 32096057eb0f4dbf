// GDI without pixels: device contexts record what is drawn into them, so that tests and the
// host can see it; palettes, brushes, system colours and text metrics have documented values.
//
// The display: a screen device context, by default a palette display whose system palette has
// 256 entries (display_system_palette below); win::set_true_colour_display(true) makes it a
// true-colour display that reports no palette entries.
//
// Text metrics: every character of the one font is 6 pixels wide and 13 high (the dialogs'
// "MS Sans Serif" 8 point at 96 dpi), so a text's extent is 6 x its length by 13.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/win/window_types.h"

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
         (static_cast<COLORREF>(blue) << 16);
}
constexpr COLORREF PALETTERGB(BYTE red, BYTE green, BYTE blue) {
  return 0x02000000u | RGB(red, green, blue);
}
constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour & 0xFFu); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>((colour >> 8) & 0xFFu); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>((colour >> 16) & 0xFFu); }
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
  friend bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};
inline constexpr BYTE PC_RESERVED = 0x1;
inline constexpr BYTE PC_EXPLICIT = 0x2;
inline constexpr BYTE PC_NOCOLLAPSE = 0x4;

// A logical palette. The system's declares one entry and is allocated larger; this one holds
// the largest palette a display here has (256 entries), of which palNumEntries are used.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[256];
};

// Palettes.
HPALETTE CreatePalette(const LOGPALETTE* palette);  // null for 0 or more than 256 entries
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// Entries of the display's system palette: 0 on a true-colour display.
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL force_background);
UINT RealizePalette(HDC dc);

// Device contexts. GetDC(null) is the screen's.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
inline constexpr int RASTERCAPS = 38;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int BITSPIXEL = 12;
inline constexpr int RC_PALETTE = 0x100;
int GetDeviceCaps(HDC dc, int index);

// Brushes and stock objects.
HBRUSH CreateSolidBrush(COLORREF colour);
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int DEFAULT_PALETTE = 15;
HGDIOBJ GetStockObject(int object);
// Deleting a stock object does nothing and succeeds, as on the system.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// System colours (the default scheme of the system's current version).
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// Text.
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);
BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int length, SIZE* size);
struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
};
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
inline constexpr UINT ETO_OPAQUE = 0x2;
inline constexpr UINT ETO_CLIPPED = 0x4;
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const WCHAR* text,
                 UINT length, const int* widths);
BOOL TextOutW(HDC dc, int x, int y, const WCHAR* text, int length);

// Shapes.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL DrawFocusRect(HDC dc, const RECT* rect);

namespace win {

// One drawing operation recorded by a device context.
struct GdiRecord {
  enum class Op { fill_rect, frame_rect, text, focus_rect, select_palette, realize_palette };
  Op op = Op::fill_rect;
  RECT rect{};                 // the rectangle (for text: the clip or opaque rectangle)
  COLORREF colour = 0;         // brush colour; text colour for text
  COLORREF background = 0;     // text: the background colour
  std::u16string text;         // text only
  POINT origin{};              // text only
  UINT options = 0;            // text: ETO_ flags; select_palette: force_background
  HPALETTE palette = nullptr;  // select_palette: the palette selected
  friend bool operator==(const GdiRecord&, const GdiRecord&) = default;
};

// Everything drawn into the context so far, in order; empty for an unknown context.
std::vector<GdiRecord> dc_records(HDC dc);
// The palette selected into the context (the stock default palette when none was).
HPALETTE dc_palette(HDC dc);
// Device contexts and GDI objects not yet released or deleted, for leak checks.
int live_gdi_objects();

// The display's system palette: entries 0 to 9 and 246 to 255 hold the system's twenty static
// colours (flags 0), entries 10 to 245 are black with flags 0.
const std::array<PALETTEENTRY, 256>& display_system_palette();
void set_true_colour_display(bool true_colour);
bool true_colour_display();

}  // namespace win
