#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace Ovra::detail {

// Large blocks of tile storage, shared by every image of the process. First touches of fresh
// memory are slow (small pages fault one by one), so blocks are mapped with huge pages where the
// system allows, and blocks an image lets go of are kept for the next page:
// - the first kept_blocks of them (64 MiB) stay as they are, warm;
// - the others stay mapped, but their memory is handed to the system with MADV_FREE (or
//   MADV_DONTNEED where that is missing): the system takes it back as soon as it needs memory,
//   and until then the next page reuses it at no cost. Resident-memory figures count such memory
//   until the system takes it.
// trim() unmaps every kept block; the host calls it (Image::releaseCachedMemory) when a plot ends.
// A small image on a cold pool still maps a whole block, and its first tile costs a huge page.
class Block_Pool {
 public:
  static constexpr size_t block_bytes = size_t{32} << 20;
  static constexpr size_t kept_blocks = 2;

  struct Counts {
    size_t kept = 0;     // warm blocks waiting for the next image
    size_t advised = 0;  // blocks waiting whose memory the system may take
    size_t mapped = 0;   // every block of the pool, in images or waiting
  };

  Block_Pool() = default;
  Block_Pool(const Block_Pool&) = delete;
  Block_Pool& operator=(const Block_Pool&) = delete;

  // A block, or null when the system has no memory left.
  [[nodiscard]] std::byte* acquire();
  // Never allocates: room for every mapped block was made when it was mapped.
  void give_back(std::byte* block);
  // Returns every waiting block to the system.
  void trim();

  [[nodiscard]] Counts counts() const;

 private:
  mutable std::mutex m_mutex;
  std::vector<std::byte*> m_kept;
  std::vector<std::byte*> m_advised;
  size_t m_mapped = 0;
};

// The process's pool.
Block_Pool& block_pool();

}  // namespace Ovra::detail
