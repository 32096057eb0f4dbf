// An ordered list of named host objects with a default entry that a search falls back on.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/corra/zr_smart_pointer.h"
#include "platform/corra/zr_string.h"
#include "platform/release/host_text.h"

template <class T>
class ZR_Object_List {
 public:
  void append(ZR_Smart_Pointer<T> object) { m_objects.push_back(std::move(object)); }
  void set_default(ZR_Smart_Pointer<T> object) { m_default = std::move(object); }

  std::size_t size() const noexcept { return m_objects.size(); }
  bool empty() const noexcept { return m_objects.empty(); }
  // Empty for an index outside the list.
  ZR_Smart_Pointer<T> at(std::size_t index) const {
    return index < m_objects.size() ? m_objects[index] : ZR_Smart_Pointer<T>();
  }
  ZR_Smart_Pointer<T> get_default() const { return m_default; }

  // The first entry whose name equals `name` character for character; the default entry
  // (possibly empty) when none does.
  ZR_Smart_Pointer<T> find(const host_char* name) const {
    const ZR_String wanted(name);
    for (const auto& object : m_objects) {
      if (object->get_name() == wanted) return object;
    }
    return m_default;
  }

  const std::vector<ZR_Smart_Pointer<T>>& entries() const noexcept { return m_objects; }

 private:
  std::vector<ZR_Smart_Pointer<T>> m_objects;
  ZR_Smart_Pointer<T> m_default;
};
