#include "platform/ovra/detail/row_slots.h"

#include <algorithm>
#include <array>
#include <bit>

#include "platform/ovra/detail/tile_coding.h"

namespace Ovra::detail {
namespace {

constexpr uint32_t edge = tile_edge;

}  // namespace

void leave_slot(Tile& tile, uint32_t slot, const Tile_Kernels& kernels) {
  // The row that stays alone on the slot owns it again.
  uint8_t* rows = tile_rows(tile);
  const uint32_t on_slot = kernels.rows_on_slot(rows, slot);
  // One bit set; std::has_single_bit would count the bits through a library call on processors
  // the build does not assume a population count instruction for.
  if (on_slot != 0 && (on_slot & (on_slot - 1)) == 0) {
    rows[std::countr_zero(on_slot)] = static_cast<uint8_t>(slot);
  }
}

void own_slots(Tile& tile) {
  const uint32_t bits = index_bits(tile.kind);
  uint8_t* rows = tile_rows(tile);
  uint32_t* slots = tile_slots(tile);
  std::array<uint32_t, edge * 4> words{};
  for (uint32_t ly = 0; ly < edge; ++ly) {
    if (rows[ly] != background_row) {
      std::copy_n(slots + (rows[ly] & slot_mask) * bits, bits, words.data() + ly * bits);
    }
  }
  for (uint32_t ly = 0; ly < edge; ++ly) {
    if (rows[ly] != background_row) {
      std::copy_n(words.data() + ly * bits, bits, slots + ly * bits);
      rows[ly] = static_cast<uint8_t>(ly);
    }
  }
}

void gather_slots(Tile& tile) {
  const uint32_t bits = index_bits(tile.kind);
  uint8_t* rows = tile_rows(tile);
  uint32_t* slots = tile_slots(tile);
  const uint32_t background = find_colour(tile_palette(tile), tile.value);
  const uint32_t background_words = background < tile.colours ? index_pattern(bits, background) : 0;
  constexpr uint8_t unseen = 0xFF;
  constexpr uint8_t to_background = 0xFE;
  std::array<uint8_t, edge> renumbered{};
  renumbered.fill(unseen);
  std::array<uint8_t, edge> named{};
  std::array<uint32_t, edge * 4> kept;  // written before it is read
  uint32_t kept_slots = 0;
  // Only a row equal to the row above is looked for: rows repeat in runs (scaled-up images,
  // steep lines), and comparing with every kept row would cost more than it finds.
  uint32_t above = unseen;
  for (uint32_t ly = 0; ly < edge; ++ly) {
    if (rows[ly] == background_row) {
      above = unseen;
      continue;
    }
    const uint32_t old = rows[ly] & slot_mask;
    if (renumbered[old] == unseen) {
      const uint32_t* words = slots + old * bits;
      if (background < tile.colours &&
          std::all_of(words, words + bits, [&](uint32_t w) { return w == background_words; })) {
        renumbered[old] = to_background;
      } else if (above != unseen && same_words(words, kept.data() + above * bits, bits)) {
        renumbered[old] = static_cast<uint8_t>(above);
      } else {
        std::copy_n(words, bits, kept.data() + kept_slots * bits);
        renumbered[old] = static_cast<uint8_t>(kept_slots++);
      }
    }
    if (renumbered[old] == to_background) {
      rows[ly] = background_row;
      above = unseen;
    } else {
      rows[ly] = renumbered[old];
      ++named[renumbered[old]];
      above = renumbered[old];
    }
  }
  for (uint32_t ly = 0; ly < edge; ++ly) {
    if (rows[ly] != background_row && named[rows[ly]] > 1) {
      rows[ly] |= shared_row;
    }
  }
  std::copy_n(kept.data(), kept_slots * bits, slots);
  tile.state = static_cast<uint8_t>(kept_slots);
}

bool share_neighbours_slot(Tile& tile, uint32_t ly, const uint32_t* words,
                           const Tile_Kernels& kernels) {
  const uint32_t bits = index_bits(tile.kind);
  uint8_t* rows = tile_rows(tile);
  const uint8_t entry = rows[ly];
  for (const uint32_t neighbour : {ly - 1, ly + 1}) {
    if (neighbour >= edge || rows[neighbour] == background_row) {
      continue;
    }
    const uint32_t other = rows[neighbour] & slot_mask;
    if (same_words(words, tile_slots(tile) + other * bits, bits)) {
      if (entry != background_row && (entry & slot_mask) == other) {
        return true;  // already on that slot
      }
      rows[ly] = static_cast<uint8_t>(other | shared_row);
      rows[neighbour] = static_cast<uint8_t>(other | shared_row);
      if (entry != background_row && entry >= shared_row) {
        leave_slot(tile, entry & slot_mask, kernels);
      }
      return true;
    }
  }
  return false;
}

bool name_slot_above(Tile& tile, uint32_t ly, const Tile_Kernels& kernels) {
  uint8_t* rows = tile_rows(tile);
  const uint8_t above = rows[ly - 1];
  const uint8_t here = rows[ly];
  if (above == background_row) {
    if (here == background_row) {
      return false;
    }
    rows[ly] = background_row;
  } else {
    const uint32_t slot = above & slot_mask;
    if (here != background_row && (here & slot_mask) == slot) {
      return false;
    }
    rows[ly] = static_cast<uint8_t>(slot | shared_row);
    rows[ly - 1] = static_cast<uint8_t>(slot | shared_row);
  }
  // A slot of the row's own is left for gather_slots to find; one it shared may have one row
  // left on it, which owns it again.
  if (here != background_row && here >= shared_row) {
    leave_slot(tile, here & slot_mask, kernels);
  }
  return true;
}

std::optional<uint32_t> sole_colour(const Tile& tile, uint32_t ly) {
  const uint8_t* rows = tile_rows(tile);
  if (!std::all_of(rows, rows + edge, [first = rows[0]](uint8_t r) { return r == first; })) {
    return std::nullopt;
  }
  if (const uint32_t* words = row_words(tile, ly)) {
    const uint32_t bits = index_bits(tile.kind);
    const uint32_t index = get_index(words, bits, 0);
    const uint32_t pattern = index_pattern(bits, index);
    if (!std::all_of(words, words + bits, [pattern](uint32_t w) { return w == pattern; })) {
      return std::nullopt;
    }
    return tile_palette(tile)[index];
  }
  return tile.value;
}

}  // namespace Ovra::detail
