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
    throw std::bad_alloc();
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

}  // namespace

std::byte* Block_Pool::acquire() {
  {
    const std::lock_guard lock(m_mutex);
    if (!m_cached.empty()) {
      std::byte* block = m_cached.back();
      m_cached.pop_back();
      return block;
    }
  }
  std::byte* block = map_block();
  const std::lock_guard lock(m_mutex);
  ++m_mapped;
  return block;
}

void Block_Pool::give_back(std::byte* block) {
  const std::lock_guard lock(m_mutex);
  m_cached.push_back(block);
}

void Block_Pool::trim() {
  const std::lock_guard lock(m_mutex);
  for (std::byte* block : m_cached) {
    munmap(block, block_bytes);
  }
  m_mapped -= m_cached.size();
  m_cached.clear();
}

size_t Block_Pool::cached_blocks() const {
  const std::lock_guard lock(m_mutex);
  return m_cached.size();
}

size_t Block_Pool::mapped_blocks() const {
  const std::lock_guard lock(m_mutex);
  return m_mapped;
}

Block_Pool& block_pool() {
  // Never destroyed: images that outlive static destruction still hand their blocks back here.
  static Block_Pool* const pool = new Block_Pool;
  return *pool;
}

}  // namespace Ovra::detail
