// The framework's GDI objects: CGdiObject owns a GDI handle and deletes it with itself, unless
// it is a temporary object from FromHandle, which never deletes what it wraps.
#pragma once

#include "platform/framework/c_object.h"
#include "platform/win/gdi.h"

class CGdiObject : public CObject {
 public:
  CGdiObject() = default;
  ~CGdiObject() override;

  HGDIOBJ m_hObject = nullptr;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
};

class CPalette : public CGdiObject {
 public:
  static CPalette* FromHandle(HPALETTE palette);
  BOOL CreatePalette(const LOGPALETTE* palette);
  int GetEntryCount() const;
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
  operator HPALETTE() const { return m_hObject; }  // NOLINT: as the framework
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour);
  static CBrush* FromHandle(HBRUSH brush);
  BOOL CreateSolidBrush(COLORREF colour);
  operator HBRUSH() const { return m_hObject; }  // NOLINT: as the framework
};

namespace afx {
void delete_temporary_gdi_objects();
}  // namespace afx
