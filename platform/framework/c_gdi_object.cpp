/*
 * Owns GDI handles and deletes them with the object. FromHandle hands out temporary wrappers, one
 * per handle, kept in a shared map until afx::delete_temporary_gdi_objects detaches and frees them
 * all.
 */
#include "platform/framework/c_gdi_object.h"

#include <map>
#include <memory>
#include <utility>

namespace {

// Temporary wrappers of handles that belong to someone else; freed when the framework is idle.
std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>& temporaries() {
  static std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
  return objects;
}

template <typename T>
T* temporary(HGDIOBJ handle) {
  if (handle == nullptr) return nullptr;
  auto& objects = temporaries();
  if (const auto found = objects.find(handle); found != objects.end()) {
    // A handle wrapped earlier as another type is detached, so it is not deleted, and then wrapped
    // again as T, since each handle has only one slot.
    if (auto* object = dynamic_cast<T*>(found->second.get()); object != nullptr) return object;
    found->second->Detach();
    objects.erase(found);
  }
  auto object = std::make_unique<T>();
  object->m_hObject = handle;
  T* result = object.get();
  objects.emplace(handle, std::move(object));
  return result;
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (object == nullptr) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detaching first leaves the object empty whatever the deletion returns.
  return ::DeleteObject(Detach());
}

CPalette* CPalette::FromHandle(HPALETTE palette) { return temporary<CPalette>(palette); }

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }

int CPalette::GetEntryCount() const {
  // With no buffer, GetPaletteEntries returns the palette's entry count.
  return static_cast<int>(::GetPaletteEntries(m_hObject, 0, 0, nullptr));
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
  return ::GetPaletteEntries(m_hObject, start, count, entries);
}

CBrush::CBrush(COLORREF colour) { CreateSolidBrush(colour); }

CBrush* CBrush::FromHandle(HBRUSH brush) { return temporary<CBrush>(brush); }

BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }

namespace afx {

void delete_temporary_gdi_objects() {
  auto& objects = temporaries();
  // Detaching before the clear matters: a wrapper's destructor would otherwise delete a handle
  // that someone else owns.
  for (auto& [handle, object] : objects) object->Detach();
  objects.clear();
}

}  // namespace afx
