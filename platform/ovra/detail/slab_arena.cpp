#include "platform/ovra/detail/slab_arena.h"

#include <bit>
#include <cstring>
#include <new>

#include "platform/ovra/detail/block_pool.h"
#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/fault.h"

namespace Ovra::detail {
namespace {

constexpr size_t slab_alignment = 16;

constexpr size_t aligned(size_t n) { return (n + slab_alignment - 1) & ~(slab_alignment - 1); }

// Row decoding reads a palette as 16 colours, so a palette-coded slab is at least 64 bytes.
constexpr size_t palette_coded(uint32_t bits, uint32_t capacity) {
  const size_t bytes = row_slots_offset(bits) + size_t{row_slots(capacity)} * bits * 4;
  return aligned(bytes < 64 ? 64 : bytes);
}

constexpr std::array<size_t, slab_class_count> slab_sizes = [] {
  std::array<size_t, slab_class_count> sizes{tile_pixels / 8, tile_pixels, tile_pixels * 4};
  for (const uint32_t bits : {1u, 2u, 4u}) {
    for (uint32_t capacity = 0; capacity < palette_capacities; ++capacity) {
      sizes[static_cast<size_t>(palette_class(bits, capacity))] = palette_coded(bits, capacity);
    }
  }
  return sizes;
}();

static_assert(Block_Pool::block_bytes % slab_sizes[2] == 0);
static_assert(std::has_single_bit(slab_sizes[0]) && std::has_single_bit(slab_sizes[1]) &&
              std::has_single_bit(slab_sizes[2]));

constexpr size_t index_of(Slab_Class c) { return static_cast<size_t>(c); }

// The free list a class's slabs go to: palette-coded classes of one size share the list of the
// first of them. A tile's palette widens and its slots grow through classes of other index bits
// that often have the size of the one it leaves (a 1-bit slab of 4 slots, a 2-bit slab of 2),
// so a slab let go of serves the next tile of either. Full-depth slabs keep lists of their own:
// they come from blocks of their own, aligned to their size.
constexpr std::array<uint8_t, slab_class_count> free_lists = [] {
  std::array<uint8_t, slab_class_count> lists{};
  for (size_t c = 0; c < slab_class_count; ++c) {
    lists[c] = static_cast<uint8_t>(c);
    for (size_t first = index_of(Slab_Class::full32) + 1; first < c; ++first) {
      if (slab_sizes[first] == slab_sizes[c]) {
        lists[c] = static_cast<uint8_t>(first);
        break;
      }
    }
  }
  return lists;
}();

}  // namespace

size_t slab_bytes(Slab_Class c) { return slab_sizes[index_of(c)]; }

Slab_Arena::~Slab_Arena() { reset(); }

void* Slab_Arena::allocate(Slab_Class c) {
  if (currentFault() == Fault::no_storage) {
    throw std::bad_alloc();
  }
  const size_t bytes = slab_bytes(c);
  void*& free_head = m_free[free_lists[index_of(c)]];
  if (free_head != nullptr) {
    void* slab = free_head;
    std::memcpy(&free_head, slab, sizeof free_head);
    m_in_use += bytes;
    return slab;
  }
  Region& region = m_regions[c <= Slab_Class::full32 ? 1 : 0];
  if (region.next == nullptr || static_cast<size_t>(region.end - region.next) < bytes) {
    m_blocks.reserve(m_blocks.size() + 1);
    std::byte* block = block_pool().acquire();
    if (block == nullptr) {
      throw std::bad_alloc();
    }
    m_blocks.push_back(block);
    region.next = block;
    region.end = block + Block_Pool::block_bytes;
  }
  void* slab = region.next;
  region.next += bytes;
  m_in_use += bytes;
  return slab;
}

void Slab_Arena::release(Slab_Class c, void* slab) {
  void*& free_head = m_free[free_lists[index_of(c)]];
  std::memcpy(slab, &free_head, sizeof free_head);
  free_head = slab;
  m_in_use -= slab_bytes(c);
}

void Slab_Arena::reset() {
  for (std::byte* block : m_blocks) {
    block_pool().give_back(block);
  }
  m_blocks.clear();
  m_regions.fill(Region{});
  m_free.fill(nullptr);
  m_in_use = 0;
}

size_t Slab_Arena::bytes_reserved() const { return m_blocks.size() * Block_Pool::block_bytes; }

}  // namespace Ovra::detail
