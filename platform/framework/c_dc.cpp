/*
 * Wraps a device context handle. FromHandle keeps one temporary wrapper per handle in a shared
 * map, so repeated calls for the same handle return the same object, which never owns its context.
 * afx::delete_temporary_dcs and forget_temporary_dc detach and free these wrappers. Only
 * CreateCompatibleDC marks a context as owned, and only an owned context is deleted by DeleteDC or
 * the destructor. Drawing and text calls pass straight to GDI, with text converted to wide first.
 */
#include "platform/framework/c_dc.h"

#include <map>
#include <memory>
#include <utility>
#include "platform/win/host_text_conversion.h"

namespace {

std::map<HDC, std::unique_ptr<CDC>>& temporaries() {
  static std::map<HDC, std::unique_ptr<CDC>> dcs;
  return dcs;
}

}  // namespace

CDC::~CDC() {
  if (owns_) DeleteDC();
}

CDC* CDC::FromHandle(HDC dc) {
  if (dc == nullptr) return nullptr;
  auto& dcs = temporaries();
  // A handle seen before returns its existing wrapper, so the pointers stay equal until that entry
  // is dropped.
  if (const auto found = dcs.find(dc); found != dcs.end()) return found->second.get();
  auto object = std::make_unique<CDC>();
  // Attach leaves owns_ false, so destroying this wrapper never deletes the context.
  object->Attach(dc);
  CDC* result = object.get();
  dcs.emplace(dc, std::move(object));
  return result;
}

BOOL CDC::Attach(HDC dc) {
  if (dc == nullptr) return FALSE;
  m_hDC = m_hAttribDC = dc;
  owns_ = false;
  return TRUE;
}

HDC CDC::Detach() {
  m_hAttribDC = nullptr;
  owns_ = false;
  // Ownership is cleared as well, so a detached object's destructor deletes nothing.
  return std::exchange(m_hDC, nullptr);
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  HDC created = ::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr);
  if (created == nullptr) return FALSE;
  m_hDC = m_hAttribDC = created;
  owns_ = true;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  // Ownership is read before Detach clears it. A context that is only attached is released from
  // the object without being deleted, and the call still reports TRUE.
  const bool owned = owns_;
  HDC dc = Detach();
  return owned ? ::DeleteDC(dc) : TRUE;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL bForceBackground) {
  return CPalette::FromHandle(
      ::SelectPalette(m_hDC, palette != nullptr ? palette->m_hObject : nullptr, bForceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(::SelectObject(m_hDC, brush != nullptr ? brush->m_hObject : nullptr));
}

COLORREF CDC::SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }

COLORREF CDC::SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }

int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

CSize CDC::GetTextExtent(const CString& text) const {
  // Stays 0 by 0 when the measurement fails.
  SIZE size{0, 0};
  const std::u16string wide = win::wide_text(text.str());
  ::GetTextExtentPoint32W(m_hDC, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

BOOL CDC::GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text,
                     const int* widths) {
  const std::u16string wide = win::wide_text(text.str());
  return ::ExtTextOutW(m_hDC, x, y, options, rect, wide.c_str(), static_cast<UINT>(wide.size()),
                       widths);
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  const std::u16string wide = win::wide_text(text.str());
  return ::TextOutW(m_hDC, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush != nullptr ? brush->m_hObject : nullptr);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush) {
  ::FrameRect(m_hDC, rect, brush != nullptr ? brush->m_hObject : nullptr);
}

void CDC::DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }

namespace afx {

void delete_temporary_dcs() {
  auto& dcs = temporaries();
  // Any pointer handed out by FromHandle is invalid after this clear.
  for (auto& [handle, dc] : dcs) dc->Detach();
  dcs.clear();
}

// A temporary object of a context that is released now.
void forget_temporary_dc(HDC dc) {
  auto& dcs = temporaries();
  // A handle that has no temporary wrapper is ignored.
  if (const auto found = dcs.find(dc); found != dcs.end()) {
    found->second->Detach();
    dcs.erase(found);
  }
}

}  // namespace afx
