// The framework's device context. An object that made its context (CreateCompatibleDC) deletes
// it with itself; one from FromHandle or CWnd::GetDC is temporary and owns nothing.
#pragma once

#include "platform/framework/afx_geometry.h"
#include "platform/framework/c_gdi_object.h"
#include "platform/framework/c_object.h"
#include "platform/framework/c_string.h"
#include "platform/win/gdi.h"

class CDC : public CObject {
 public:
  CDC() = default;
  ~CDC() override;

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;

  static CDC* FromHandle(HDC dc);
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT: as the framework
  BOOL Attach(HDC dc);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();

  CPalette* SelectPalette(CPalette* palette, BOOL bForceBackground);
  UINT RealizePalette();
  CBrush* SelectObject(CBrush* brush);

  COLORREF SetTextColor(COLORREF colour);
  COLORREF SetBkColor(COLORREF colour);
  int SetBkMode(int mode);
  CSize GetTextExtent(const CString& text) const;
  BOOL GetTextMetrics(TEXTMETRICW* metrics) const;
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text,
                  const int* widths);
  BOOL TextOut(int x, int y, const CString& text);
  void FillRect(const RECT* rect, CBrush* brush);
  void FrameRect(const RECT* rect, CBrush* brush);
  void DrawFocusRect(const RECT* rect);

 private:
  bool owns_ = false;
};

namespace afx {
void delete_temporary_dcs();
void forget_temporary_dc(HDC dc);
}  // namespace afx
