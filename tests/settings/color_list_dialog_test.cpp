/*
 * Tests the owner-drawn print colour list. It covers the Fill functions, which load entries and
 * set the selection and label text, SelectColorEntry, the DrawItem path that paints each row's
 * swatch, frame, text and focus, and the driver palette, which is shared and made once. The
 * fixture attaches CColorComboBox to a drop-down, owner-drawn combo box that is a child of a popup
 * parent. Each draw renders one entry into a fresh memory DC whose GDI calls are recorded, and the
 * tests look up the first record of each operation. The destructor detaches the list before
 * destroying the parent, which in Win32 also destroys the child.
 */
#include <gtest/gtest.h>

#include "platform/release/host_text.h"
#include "platform/win/gdi.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "settings/color_combo_box.h"
#include "settings/driver_palette.h"
#include "tests/settings/dialog_fixture.h"

namespace lindram::test {
namespace {

using Op = win::GdiRecord::Op;

// A print colour list in a window of its own, drawn into a recording context.
class ColorList : public DialogFixture {
 protected:
  ColorList()
      : parent(CreateWindowExW(0, u"Parent", u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                               nullptr, nullptr)),
        window(CreateWindowExW(
            0, u"ComboBox", nullptr,
            WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 0,
            100, 100, parent, nullptr, nullptr, nullptr)) {
    list.Attach(window);
  }
  ~ColorList() override {
    list.Detach();
    DestroyWindow(parent);
  }

  // Draws one entry into a 100 by 20 item rectangle at 10,20 for control 1008. The recording is
  // taken before the DC is deleted, so each call returns only its own operations.
  std::vector<win::GdiRecord> draw(int entry, UINT state) {
    const HDC dc = CreateCompatibleDC(nullptr);
    DRAWITEMSTRUCT item{
        ODT_COMBOBOX,          1008, static_cast<UINT>(entry), ODA_DRAWENTIRE, state, window, dc,
        RECT{10, 20, 110, 40}, 0};
    list.DrawItem(&item);
    auto records = win::dc_records(dc);
    DeleteDC(dc);
    return records;
  }
  // Returns the first record of the operation, or null; any later record of the same operation is
  // not looked at.
  static const win::GdiRecord* find(const std::vector<win::GdiRecord>& records, Op op) {
    for (const auto& r : records) {
      if (r.op == op) return &r;
    }
    return nullptr;
  }

  HWND parent;
  HWND window;
  CColorComboBox list;
  CString text;
};

TEST_F(ColorList, ConvertedListShowsOtherColorsWithTheRowsColour) {
  FillConvertedColorList(list, 0x7F7FFF, text);
  EXPECT_EQ(text, HT("Other Colors"));
  // The converted list has nine entries. A colour that matches no named entry selects entry 8,
  // which holds the row's colour.
  EXPECT_EQ(list.GetCount(), 9);
  EXPECT_EQ(list.GetCurSel(), 8);
  EXPECT_EQ(list.GetItemData(8), 0x7F7FFFu);
  EXPECT_EQ(list.GetItemData(7), 0xFFFFFFu);  // "Black"

  FillOriginalColorList(list, 0x123456, text);  // not named: text and selection stay
  EXPECT_EQ(text, HT("Other Colors"));
  EXPECT_EQ(list.GetCount(), 8);
  FillOriginalColorList(list, 0xFFFFFF, text);
  EXPECT_EQ(text, HT("Black"));
  EXPECT_EQ(list.GetCurSel(), 7);
  SelectColorEntry(list, 0x00FF00);
  // 0x00FF00 selects entry 3. Then 0x7F7FFF, which is not among the eight original entries, leaves
  // that selection in place.
  EXPECT_EQ(list.GetCurSel(), 3);
  SelectColorEntry(list, 0x7F7FFF);
  EXPECT_EQ(list.GetCurSel(), 3);
}

TEST_F(ColorList, EachEntryIsDrawnWithItsSwatch) {
  FillConvertedColorList(list, 0x7F7FFF, text);
  list.m_nCustomColor = 0x7F7FFF;
  const struct {
    const char* name;
    int entry;
    UINT state;
    COLORREF swatch;
    int text_colour;
    int background;
    bool focus;
  } cases[] = {
      {"named", 1, 0, 0x0000FF, COLOR_WINDOWTEXT, COLOR_WINDOW, false},
      {"white is drawn white", 0, 0, 0xFFFFFF, COLOR_WINDOWTEXT, COLOR_WINDOW, false},
      {"other colours", 8, ODS_SELECTED, 0x7F7FFF, COLOR_WINDOWTEXT, COLOR_WINDOW, false},
      {"disabled", 7, ODS_DISABLED, 0x000000, COLOR_GRAYTEXT, COLOR_BTNFACE, false},
      {"focused", 4, ODS_FOCUS, 0xFFFF00, COLOR_WINDOWTEXT, COLOR_WINDOW, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = draw(c.entry, c.state);
    const auto* label = find(records, Op::text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour, GetSysColor(c.text_colour));
    EXPECT_EQ(label->background, GetSysColor(c.background));
    EXPECT_EQ(label->rect, (RECT{10, 20, 110, 40}));
    // The text starts after the 16-pixel swatch and a 5-pixel gap, 10 + 16 + 5 = 31. It is centred
    // vertically for a 13-pixel height in the 20-pixel row, 20 + 7 / 2 = 23 with integer division.
    EXPECT_EQ(label->origin.x, 10 + 16 + 5);
    EXPECT_EQ(label->origin.y, 20 + (20 - 13) / 2);
    const auto* swatch = find(records, Op::fill_rect);
    ASSERT_NE(swatch, nullptr);
    // The swatch is inset 2 pixels from the row's top-left corner and is 16 pixels square.
    EXPECT_EQ(swatch->rect, (RECT{12, 22, 28, 38}));
    // 0x02000000 is the PALETTERGB flag, so the swatch colour is matched through the selected
    // palette.
    EXPECT_EQ(swatch->colour, c.swatch | 0x02000000u);
    const auto* frame = find(records, Op::frame_rect);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->colour, 0u);
    EXPECT_EQ(find(records, Op::focus_rect) != nullptr, c.focus);
  }
  // An entry of -1, as for an empty selection, draws nothing at all.
  EXPECT_TRUE(draw(-1, 0).empty());
  list.m_nCustomColor = -1;
  // With no custom colour set, the "Other Colors" swatch is drawn white.
  EXPECT_EQ(find(draw(8, 0), Op::fill_rect)->colour, 0x02FFFFFFu);
}

TEST_F(ColorList, PaletteIsMadeOnceOnAPaletteDisplayAndDrawnWith) {
  // A palette made by an earlier test persists, so the true-colour branch runs only when none
  // exists yet. In that branch no palette is made and drawing selects none.
  if (settings::DriverPalette() == nullptr) {
    win::set_true_colour_display(true);
    settings::CreateDriverPalette();
    EXPECT_EQ(settings::DriverPalette(), nullptr);
    win::set_true_colour_display(false);
    EXPECT_TRUE(find(draw(1, 0), Op::select_palette) == nullptr);
  }
  settings::CreateDriverPalette();
  CPalette* made = settings::DriverPalette();
  ASSERT_NE(made, nullptr);
  settings::CreateDriverPalette();
  EXPECT_EQ(settings::DriverPalette(), made);

  FillConvertedColorList(list, 0, text);
  const auto records = draw(1, 0);
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0].op, Op::select_palette);
  EXPECT_EQ(records[0].palette, static_cast<HPALETTE>(*made));
  EXPECT_EQ(records[1].op, Op::realize_palette);
  // The palette is selected and realised before anything else is drawn, and the previously
  // selected one is put back last.
  EXPECT_EQ(records.back().op, Op::select_palette);  // the previous one back

  std::array<PALETTEENTRY, 256> entries{};
  ASSERT_EQ(made->GetPaletteEntries(0, 256, entries.data()), 256u);
  const auto& system = win::display_system_palette();
  for (std::size_t i : {0u, 9u, 246u, 255u}) {
    EXPECT_EQ(entries[i].peRed, system[i].peRed) << i;
    EXPECT_EQ(entries[i].peFlags, system[i].peFlags) << i;
  }
  EXPECT_EQ(entries[10].peFlags, PC_NOCOLLAPSE);
  // Entries 10 to 225 hold a 6 by 6 by 6 colour cube, 216 entries, with levels 0, 51 and so on up
  // to 255. Entry 10 is therefore black and entry 225 is white; the low 10 and high 10 entries
  // copy the system palette.
  EXPECT_EQ(entries[10].peRed + entries[10].peGreen + entries[10].peBlue, 0);  // cube black
  EXPECT_EQ(entries[225].peRed, 255);                                          // cube white
  EXPECT_EQ(entries[225].peBlue, 255);
  EXPECT_EQ(entries[11].peBlue, 51);  // blue varies fastest: one level up
  EXPECT_EQ(entries[11].peRed, 0);
  EXPECT_EQ(entries[226].peRed, 0);
  EXPECT_EQ(entries[227].peGreen, 13);
  EXPECT_EQ(entries[245].peBlue, 255);
  EXPECT_EQ(entries[245].peFlags, PC_NOCOLLAPSE);
}

}  // namespace
}  // namespace lindram::test
