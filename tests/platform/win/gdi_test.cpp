/*
 * Checks the drawing layer: drawing calls on a device context are recorded as `GdiRecord`s
 * readable through `dc_records`, in call order, carrying the colours in effect at the time. The
 * tests also cover fixed text metrics, system colours reached through both brush forms, and a
 * palette display with 256 system entries that can be switched to true colour. Object lifetimes
 * are checked through `live_gdi_objects` and stock-object handling.
 */
#include "platform/win/gdi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Op = win::GdiRecord::Op;

TEST(Gdi, ADeviceContextRecordsWhatIsDrawnIntoIt) {
  // Baseline count, so the test can show that deleting the brush and releasing the DC bring the
  // count back.
  const int before = win::live_gdi_objects();
  HDC dc = GetDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const RECT rect{0, 0, 20, 16};
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  // The text record takes the text and background colours set just above.
  ExtTextOutW(dc, 19, 2, ETO_OPAQUE | ETO_CLIPPED, &rect, u"Red", 3, nullptr);
  FillRect(dc, &rect, brush);
  FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DrawFocusRect(dc, &rect);
  const std::vector<win::GdiRecord> records = win::dc_records(dc);
  // Only the four drawing calls leave records; setting colours adds none.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].op, Op::text);
  EXPECT_EQ(records[0].text, u"Red");
  EXPECT_EQ(records[0].origin.x, 19);
  EXPECT_EQ(records[0].colour, RGB(109, 109, 109));
  EXPECT_EQ(records[0].background, RGB(240, 240, 240));
  EXPECT_EQ(records[0].options, ETO_OPAQUE | ETO_CLIPPED);
  EXPECT_EQ(records[1].op, Op::fill_rect);
  EXPECT_EQ(records[1].colour, RGB(1, 2, 3));
  EXPECT_EQ(records[2].op, Op::frame_rect);
  EXPECT_EQ(records[2].colour, RGB(0, 0, 0));
  EXPECT_EQ(records[3].op, Op::focus_rect);
  EXPECT_EQ(records[3].rect, rect);
  EXPECT_TRUE(DeleteObject(brush));
  // `ReleaseDC` returns 1 when the DC was released.
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  EXPECT_EQ(win::live_gdi_objects(), before);
  // Stock objects survive deletion.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  EXPECT_NE(GetStockObject(BLACK_BRUSH), nullptr);
}

TEST(Gdi, TextMetricsAreFixed) {
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE size{};
  // Seven characters measure 42 by 13, which works out to 6 wide per character for this string.
  // The height matches `tmHeight` below.
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Magenta", 7, &size));
  EXPECT_EQ(size.cx, 42);
  EXPECT_EQ(size.cy, 13);
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
  EXPECT_EQ(metrics.tmHeight, 13);
  DeleteDC(dc);
}

TEST(Gdi, SystemColoursAndTheirBrushes) {
  struct Case {
    int index;
    COLORREF colour;
  };
  const Case cases[] = {{COLOR_WINDOW, RGB(255, 255, 255)},
                        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
                        {COLOR_BTNFACE, RGB(240, 240, 240)},
                        {COLOR_GRAYTEXT, RGB(109, 109, 109)}};
  HDC dc = CreateCompatibleDC(nullptr);
  const RECT rect{0, 0, 1, 1};
  for (const Case& c : cases) {
    EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
    FillRect(dc, &rect, GetSysColorBrush(c.index));
    // The system's brush form: the colour index plus one.
    FillRect(dc, &rect, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(c.index + 1)));
  }
  const std::vector<win::GdiRecord> records = win::dc_records(dc);
  // Two fills per case: even indices come from `GetSysColorBrush` and odd ones from the
  // index-plus-one handle. Both must resolve to the same colour.
  ASSERT_EQ(records.size(), 8u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(records[2 * k].colour, cases[k].colour);
    EXPECT_EQ(records[2 * k + 1].colour, cases[k].colour);
  }
  DeleteDC(dc);
}

TEST(Gdi, ThePaletteDisplayReports256EntriesAndTrueColourNone) {
  HDC screen = GetDC(nullptr);
  std::vector<PALETTEENTRY> entries(256);
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries.data()), 256u);
  EXPECT_EQ(entries[0], (PALETTEENTRY{0, 0, 0, 0}));
  EXPECT_EQ(entries[7], (PALETTEENTRY{0xC0, 0xC0, 0xC0, 0}));
  EXPECT_EQ(entries[100], (PALETTEENTRY{0, 0, 0, 0}));
  EXPECT_EQ(entries[249], (PALETTEENTRY{0xFF, 0, 0, 0}));
  EXPECT_EQ(entries[255], (PALETTEENTRY{0xFF, 0xFF, 0xFF, 0}));
  // Starting at 250 with 10 requested returns 6, because only entries 250 to 255 exist.
  EXPECT_EQ(GetSystemPaletteEntries(screen, 250, 10, entries.data()), 6u);
  EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 256);
  EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, RC_PALETTE);

  // A process-wide switch, set back to false before the test ends so later tests see the palette
  // display again.
  win::set_true_colour_display(true);
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries.data()), 0u);
  EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 0);
  win::set_true_colour_display(false);
  ReleaseDC(nullptr, screen);
}

TEST(Gdi, APaletteIsSelectedRealizedAndRestored) {
  LOGPALETTE logical{};
  logical.palVersion = 0x300;
  logical.palNumEntries = 3;
  logical.palPalEntry[2] = {10, 20, 30, PC_NOCOLLAPSE};
  HPALETTE palette = CreatePalette(&logical);
  ASSERT_NE(palette, nullptr);
  PALETTEENTRY entry{};
  // From index 2 only one of the 3 entries remains, so 1 is copied even though 5 were asked for.
  EXPECT_EQ(GetPaletteEntries(palette, 2, 5, &entry), 1u);
  EXPECT_EQ(entry, (PALETTEENTRY{10, 20, 30, PC_NOCOLLAPSE}));
  // A null buffer with a count of 0 returns the palette's entry count.
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);

  HDC dc = CreateCompatibleDC(nullptr);
  const HPALETTE previous = SelectPalette(dc, palette, FALSE);
  // A new DC starts with the stock default palette, which is what the first `SelectPalette` hands
  // back.
  EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(win::dc_palette(dc), palette);
  // Realizing reports the 3 entries of the selected palette.
  EXPECT_EQ(RealizePalette(dc), 3u);
  SelectPalette(dc, previous, FALSE);
  const std::vector<win::GdiRecord> records = win::dc_records(dc);
  // Records are select, realize, then the select that puts back the previous palette.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].op, Op::select_palette);
  EXPECT_EQ(records[0].palette, palette);
  EXPECT_EQ(records[1].op, Op::realize_palette);
  EXPECT_EQ(records[2].palette, previous);
  DeleteDC(dc);
  DeleteObject(palette);

  // A palette of 0 entries, or of more than 256, is refused with a null handle.
  logical.palNumEntries = 0;
  EXPECT_EQ(CreatePalette(&logical), nullptr);
  logical.palNumEntries = 257;
  EXPECT_EQ(CreatePalette(&logical), nullptr);
}

}  // namespace
