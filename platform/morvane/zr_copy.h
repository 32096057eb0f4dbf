// Deep copies of held host objects, for the setters and copy operations that keep their own.
#pragma once

#include <vector>

#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/release/host_text.h"

namespace morvane {

// Throws the host's allocation error for `where`.
[[noreturn]] inline void throw_out_of_memory(const host_char* where) {
  throw ZR_Error(nullptr, corra::message::out_of_memory, where, nullptr, nullptr);
}

// A new copy of `source` made by its clone(); empty for a null source. A copy that cannot be
// allocated throws the host's allocation error naming `where`.
template <class T>
ZR_Smart_Pointer<T> copy_of(const T* source, const host_char* where) {
  if (source == nullptr) return {};
  T* copy = source->clone();
  if (copy == nullptr) throw_out_of_memory(where);
  return ZR_Smart_Pointer<T>(copy);
}

template <class T>
std::vector<ZR_Smart_Pointer<T>> copy_all(const std::vector<ZR_Smart_Pointer<T>>& sources,
                                          const host_char* where) {
  std::vector<ZR_Smart_Pointer<T>> copies;
  copies.reserve(sources.size());
  for (const auto& source : sources) copies.push_back(copy_of(source.get(), where));
  return copies;
}

// A copy of `source` for its clone(): null when it or a part of it cannot be allocated.
template <class T>
T* clone_or_null(const T& source) {
  try {
    return new T(source);
  } catch (const ZR_Exception&) {
    return nullptr;
  }
}

// A new object for a list, or the allocation error.
template <class T, class... Args>
ZR_Smart_Pointer<T> make_held(const host_char* where, Args&&... args) {
  T* object = new T(static_cast<Args&&>(args)...);
  if (object == nullptr) throw_out_of_memory(where);
  return ZR_Smart_Pointer<T>(object);
}

}  // namespace morvane
