// The host's reference-counted pointer to host objects. Every reference taken or dropped goes
// through the memory pool (SPMP); whoever drops the last reference deletes the object.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/corra/zr_memory_pool.h"
#include "platform/corra/zr_object.h"

// Each non-null pointer owns one reference on its object: copies and raw construction take it
// through SPMP, destruction gives it up, and moves pass it on without touching the count.
template <class T>
class ZR_Smart_Pointer {
 public:
  ZR_Smart_Pointer() noexcept = default;
  ZR_Smart_Pointer(std::nullptr_t) noexcept {}
  // Takes a reference on the object.
  ZR_Smart_Pointer(T* object) : m_object(object) { acquire(); }
  ZR_Smart_Pointer(const ZR_Smart_Pointer& other) : m_object(other.m_object) { acquire(); }
  ZR_Smart_Pointer(ZR_Smart_Pointer&& other) noexcept
      : m_object(std::exchange(other.m_object, nullptr)) {}
  // The converting copy takes a reference of its own, for example when a pointer to a derived
  // class becomes a pointer to its base, so the count rises by one.
  template <class U>
  requires std::is_convertible_v<U*, T*> ZR_Smart_Pointer(const ZR_Smart_Pointer<U>& other)
      : m_object(other.get()) {
    acquire();
  }
  // The converting move goes through detach, so the reference passes with no count change and the
  // source is left null.
  template <class U>
  requires std::is_convertible_v<U*, T*> ZR_Smart_Pointer(ZR_Smart_Pointer<U>&& other)
  noexcept : m_object(other.detach()) {}

  ~ZR_Smart_Pointer() { release(); }

  // Copy-and-swap takes the new reference before the old one is released, so self-assignment never
  // lets the count reach 0 in between.
  ZR_Smart_Pointer& operator=(const ZR_Smart_Pointer& other) {
    ZR_Smart_Pointer(other).swap(*this);
    return *this;
  }
  ZR_Smart_Pointer& operator=(ZR_Smart_Pointer&& other) noexcept {
    ZR_Smart_Pointer(std::move(other)).swap(*this);
    return *this;
  }
  ZR_Smart_Pointer& operator=(T* object) {
    ZR_Smart_Pointer(object).swap(*this);
    return *this;
  }

  // With no argument, the held reference is released and the pointer is left null.
  void reset(T* object = nullptr) { ZR_Smart_Pointer(object).swap(*this); }
  void swap(ZR_Smart_Pointer& other) noexcept { std::swap(m_object, other.m_object); }

  // Hands the reference over to the caller, who must release it through SPMP.
  [[nodiscard]] T* detach() noexcept { return std::exchange(m_object, nullptr); }

  T* get() const noexcept { return m_object; }
  T* operator->() const noexcept { return m_object; }
  T& operator*() const noexcept { return *m_object; }
  explicit operator bool() const noexcept { return m_object != nullptr; }

  template <class U>
  bool operator==(const ZR_Smart_Pointer<U>& other) const noexcept {
    return m_object == other.get();
  }
  bool operator==(std::nullptr_t) const noexcept { return m_object == nullptr; }

 private:
  void acquire() {
    if (m_object != nullptr) SPMP()->add_reference(m_object);
  }
  void release() noexcept {
    T* object = std::exchange(m_object, nullptr);
    // At 0, delete runs ZR_Object's virtual destructor and class operator delete, so T may be a
    // base of the object's real type.
    if (object != nullptr && SPMP()->release_reference(object) == 0) delete object;
  }

  T* m_object = nullptr;
};
