/*
 * Changes object reference counts through one process-wide pool; a release setting decides whether
 * each change also holds a process-wide mutex, and a release answers the remaining count so the
 * caller deletes at zero.
 */
#include "platform/corra/zr_memory_pool.h"

#include <cassert>
#include <mutex>

#include "platform/corra/zr_object.h"
#include "platform/release/host_release.h"

namespace {

ZR_Memory_Pool process_pool;

// Older hosts change counts only under this critical section.
std::mutex& count_section() {
  // A function-local static exists before its first use, even when a count changes during another
  // object's static initialisation.
  static std::mutex section;
  return section;
}

}  // namespace

void ZR_Memory_Pool::add_reference(const ZR_Object* object) noexcept {
  if constexpr (lindram::release::locked_reference_counts) {
    std::lock_guard lock(count_section());
    object->m_references.fetch_add(1, std::memory_order_relaxed);
  } else {
    object->m_references.fetch_add(1, std::memory_order_relaxed);
  }
}

int ZR_Memory_Pool::release_reference(const ZR_Object* object) noexcept {
  int before = 0;
  if constexpr (lindram::release::locked_reference_counts) {
    std::lock_guard lock(count_section());
    before = object->m_references.fetch_sub(1, std::memory_order_acq_rel);
  } else {
    before = object->m_references.fetch_sub(1, std::memory_order_acq_rel);
  }
  assert(before > 0 && "reference released that was never taken");
  // For example, with one reference held, fetch_sub returns 1, the call answers 0 and the caller
  // deletes the object.
  return before - 1;
}

ZR_Memory_Pool* SPMP() { return &process_pool; }
