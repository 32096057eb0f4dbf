#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ovra::detail {

// Storage classes of written tiles: palette-coded with 1, 2 or 4 index bits (palette first, then
// the indices), or full depth at 1, 8 or 32 bits a pixel.
enum class Slab_Class : uint8_t { index1, index2, index4, full1, full8, full32 };
inline constexpr size_t slab_class_count = 6;

[[nodiscard]] size_t slab_bytes(Slab_Class c);

// Tile storage of one image, carved from large blocks of the process's pool. Freed slabs are
// kept per class for the next tile of that class; reset hands every block back to the pool.
// Slabs are returned uninitialised: whoever takes one writes all of it.
class Slab_Arena {
 public:
  Slab_Arena() = default;
  ~Slab_Arena();
  Slab_Arena(const Slab_Arena&) = delete;
  Slab_Arena& operator=(const Slab_Arena&) = delete;

  // Throws std::bad_alloc when no block can be had; the image's interface turns that into an
  // image that is no longer valid.
  [[nodiscard]] void* allocate(Slab_Class c);
  void release(Slab_Class c, void* slab);
  void reset();

  [[nodiscard]] size_t bytes_in_use() const { return m_in_use; }
  [[nodiscard]] size_t bytes_reserved() const;

 private:
  // Palette-coded slabs and full-depth slabs are carved from separate blocks: full-depth
  // slabs are powers of two and so stay aligned to their size, and a tile row of them never
  // straddles more cache lines than it fills.
  struct Region {
    std::byte* next = nullptr;
    std::byte* end = nullptr;
  };

  std::vector<std::byte*> m_blocks;
  std::array<Region, 2> m_regions{};
  std::array<void*, slab_class_count> m_free{};
  size_t m_in_use = 0;
};

}  // namespace Ovra::detail
