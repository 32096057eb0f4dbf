// The framework's device context and GDI objects: who owns the handles.
#include <gtest/gtest.h>

#include "platform/framework/c_dc.h"
#include "platform/framework/c_gdi_object.h"
#include "platform/framework/c_wnd.h"
#include "platform/release/host_text.h"

namespace {

// Objects the wrappers create are deleted along with their wrappers; stock objects reached through
// FromHandle are wrapped only temporarily and never deleted.
TEST(GdiClasses, MadeObjectsAreDeletedWithThemTemporaryOnesNever) {
  const int before = win::live_gdi_objects();
  {
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    LOGPALETTE logical{};
    logical.palVersion = 0x300;
    logical.palNumEntries = 256;
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&logical));
    EXPECT_EQ(palette.GetEntryCount(), 256);
    CBrush brush(RGB(9, 8, 7));

    CPalette* previous = memory.SelectPalette(&palette, FALSE);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->m_hObject, GetStockObject(DEFAULT_PALETTE));
    memory.RealizePalette();
    const RECT rect{2, 2, 14, 14};
    memory.FillRect(&rect, &brush);
    memory.FrameRect(&rect, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    memory.SelectPalette(previous, FALSE);
    // Five calls reached the context: the palette selected, realized, the fill, the frame, and the
    // first palette selected back.
    EXPECT_EQ(win::dc_records(memory.m_hDC).size(), 5u);
    // Three objects made here: the memory context, the palette and the brush.
    EXPECT_EQ(win::live_gdi_objects(), before + 3);
    AfxDeleteTempMap();  // frees the temporary wrappers, not what they wrap
    EXPECT_EQ(win::live_gdi_objects(), before + 3);
  }
  // Leaving the block destroys the three wrappers, which delete what they made.
  EXPECT_EQ(win::live_gdi_objects(), before);
}

TEST(GdiClasses, AWindowsContextIsTemporaryAndGivenBack) {
  const int before = win::live_gdi_objects();
  const HWND window =
      CreateWindowExW(0, u"Plain", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CWnd* object = CWnd::FromHandle(window);
  CDC* dc = object->GetDC();
  ASSERT_NE(dc, nullptr);
  dc->DrawFocusRect(CRect(0, 0, 4, 4));
  CSize extent = dc->GetTextExtent(CString(HT("Other Colors")));
  EXPECT_EQ(extent.cx, 72);
  // ReleaseDC gives 1 when the context goes back; the live count returning to before shows nothing
  // was kept.
  EXPECT_EQ(object->ReleaseDC(dc), 1);
  EXPECT_EQ(win::live_gdi_objects(), before);
  DestroyWindow(window);
}

}  // namespace
