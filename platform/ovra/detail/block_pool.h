#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace Ovra::detail {

// Large blocks of tile storage, shared by every image of the process. First touches of fresh
// memory are slow (small pages fault one by one), so blocks are mapped with huge pages where the
// system allows and are kept when an image lets go of them: the next page reuses them warm.
class Block_Pool {
 public:
  static constexpr size_t block_bytes = size_t{32} << 20;

  Block_Pool() = default;
  Block_Pool(const Block_Pool&) = delete;
  Block_Pool& operator=(const Block_Pool&) = delete;

  // Throws std::bad_alloc when the system has no memory left.
  [[nodiscard]] std::byte* acquire();
  void give_back(std::byte* block);
  // Returns every kept block to the system.
  void trim();

  [[nodiscard]] size_t cached_blocks() const;
  [[nodiscard]] size_t mapped_blocks() const;

 private:
  mutable std::mutex m_mutex;
  std::vector<std::byte*> m_cached;
  size_t m_mapped = 0;
};

// The process's pool.
Block_Pool& block_pool();

}  // namespace Ovra::detail
