#include "platform/ovra/detail/block_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace Ovra::detail {
namespace {

constexpr size_t huge_page_bytes = size_t{2} << 20;

// Maps one block aligned to a huge page, so that the whole block can be backed by huge pages.
std::byte* map_block() {
  const size_t span = Block_Pool::block_bytes + huge_page_bytes;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    return nullptr;
  }
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + huge_page_bytes - 1) & ~(uintptr_t{huge_page_bytes} - 1);
  const size_t head = aligned - start;
  const size_t tail = span - head - Block_Pool::block_bytes;
  if (head > 0) {
    munmap(raw, head);
  }
  if (tail > 0) {
    munmap(reinterpret_cast<void*>(aligned + Block_Pool::block_bytes), tail);
  }
  auto* block = reinterpret_cast<std::byte*>(aligned);
  // Advice only: without huge pages the block still works, its first touch is just slower.
  (void)madvise(block, Block_Pool::block_bytes, MADV_HUGEPAGE);
  return block;
}

// Hands a waiting block's memory to the system while keeping its mapping.
void advise_free(std::byte* block) {
#ifdef MADV_FREE
  if (madvise(block, Block_Pool::block_bytes, MADV_FREE) == 0) {
    return;
  }
#endif
  (void)madvise(block, Block_Pool::block_bytes, MADV_DONTNEED);
}

}  // namespace

std::byte* Block_Pool::acquire() {
  {
    const std::lock_guard lock(m_mutex);
    for (auto* waiting : {&m_kept, &m_advised}) {
      if (!waiting->empty()) {
        std::byte* block = waiting->back();
        waiting->pop_back();
        return block;
      }
    }
  }
  std::byte* block = map_block();
  if (block == nullptr) {
    return nullptr;
  }
  const std::lock_guard lock(m_mutex);
  try {
    m_kept.reserve(kept_blocks);
    m_advised.reserve(m_mapped + 1);
  } catch (const std::bad_alloc&) {
    munmap(block, block_bytes);
    return nullptr;
  }
  ++m_mapped;
  return block;
}

void Block_Pool::give_back(std::byte* block) {
  const std::lock_guard lock(m_mutex);
  if (m_kept.size() < kept_blocks) {
    m_kept.push_back(block);
    return;
  }
  advise_free(block);
  m_advised.push_back(block);
}

void Block_Pool::trim() {
  const std::lock_guard lock(m_mutex);
  for (auto* waiting : {&m_kept, &m_advised}) {
    for (std::byte* block : *waiting) {
      munmap(block, block_bytes);
    }
    m_mapped -= waiting->size();
    waiting->clear();
  }
}

Block_Pool::Counts Block_Pool::counts() const {
  const std::lock_guard lock(m_mutex);
  return {m_kept.size(), m_advised.size(), m_mapped};
}

Block_Pool& block_pool() {
  // Never destroyed: images that outlive static destruction still hand their blocks back here.
  static Block_Pool* const pool = new Block_Pool;
  return *pool;
}

}  // namespace Ovra::detail
