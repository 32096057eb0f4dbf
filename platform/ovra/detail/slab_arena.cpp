#include "platform/ovra/detail/slab_arena.h"

#include <bit>
#include <cstring>
#include <new>

#include "platform/ovra/detail/block_pool.h"
#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/fault.h"

namespace Ovra::detail {
namespace {

struct Slab_Size {
  Slab_Class slab_class;
  size_t bytes;
};

constexpr size_t slab_alignment = 16;

constexpr size_t aligned(size_t n) { return (n + slab_alignment - 1) & ~(slab_alignment - 1); }

constexpr size_t palette_coded(size_t index_bits) {
  return aligned((size_t{1} << index_bits) * 4 + tile_pixels * index_bits / 8);
}

constexpr std::array<Slab_Size, slab_class_count> slab_sizes{{
    {Slab_Class::index1, palette_coded(1)},
    {Slab_Class::index2, palette_coded(2)},
    {Slab_Class::index4, palette_coded(4)},
    {Slab_Class::full1, tile_pixels / 8},
    {Slab_Class::full8, tile_pixels},
    {Slab_Class::full32, tile_pixels * 4},
}};

static_assert(Block_Pool::block_bytes % slab_sizes[5].bytes == 0);
static_assert(std::has_single_bit(slab_sizes[3].bytes) &&
              std::has_single_bit(slab_sizes[4].bytes) && std::has_single_bit(slab_sizes[5].bytes));

constexpr size_t index_of(Slab_Class c) { return static_cast<size_t>(c); }

}  // namespace

size_t slab_bytes(Slab_Class c) { return slab_sizes[index_of(c)].bytes; }

Slab_Arena::~Slab_Arena() { reset(); }

void* Slab_Arena::allocate(Slab_Class c) {
  if (currentFault() == Fault::no_storage) {
    throw std::bad_alloc();
  }
  const size_t bytes = slab_bytes(c);
  void*& free_head = m_free[index_of(c)];
  if (free_head != nullptr) {
    void* slab = free_head;
    std::memcpy(&free_head, slab, sizeof free_head);
    m_in_use += bytes;
    return slab;
  }
  Region& region = m_regions[c >= Slab_Class::full1 ? 1 : 0];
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
  void*& free_head = m_free[index_of(c)];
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
