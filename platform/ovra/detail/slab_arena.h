#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ovra::detail {

// Storage classes of written tiles: full depth at 1, 8 or 32 bits a pixel, or palette-coded with
// 1, 2 or 4 index bits and 2, 4, 8, 16 or 32 row slots (palette first, then the tile's row map,
// then the slots), numbered after the full ones (see palette_class).
enum class Slab_Class : uint8_t { full1, full8, full32 };
inline constexpr uint32_t palette_capacities = 5;
inline constexpr size_t slab_class_count = 3 + 3 * palette_capacities;

// Row slots of a palette capacity code.
constexpr uint32_t row_slots(uint32_t capacity) { return 2u << capacity; }

// The class of a palette-coded slab of `bits` index bits (1, 2 or 4) and a capacity code.
constexpr Slab_Class palette_class(uint32_t bits, uint32_t capacity) {
  const uint32_t bits_code = bits == 1 ? 0 : bits == 2 ? 1 : 2;
  return static_cast<Slab_Class>(3 + bits_code * palette_capacities + capacity);
}

// Offsets inside a palette-coded slab: the palette of 2^bits colours, the row map of one byte a
// tile row, then the slots of bits words each.
constexpr size_t row_map_offset(uint32_t bits) { return size_t{4} << bits; }
constexpr size_t row_slots_offset(uint32_t bits) { return row_map_offset(bits) + 32; }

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
