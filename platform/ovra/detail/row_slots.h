#pragma once

#include <cstdint>
#include <optional>

#include "platform/ovra/detail/tile.h"
#include "platform/ovra/detail/tile_kernels.h"

namespace Ovra::detail {

// Sharing of row slots inside one palette-coded slab (see Tile_Kind): which row names which slot,
// when a row may share its neighbour's slot, and how slots that no row names any more are found
// again. Each of these keeps every pixel of the tile, keeps the shared mark on exactly the
// entries whose slot another row names (a row alone on a slot owns it, and only an owned slot is
// written in place), and never changes the size of the slab: getting a larger one, and dropping
// the slab of a tile that comes to hold one colour, is the writer's (Tile_Writer). The rules are
// kept apart from the writer so that the one invariant they keep is read in one place.

// A row no longer names `slot`: the one row that may be left on it owns it.
void leave_slot(Tile& tile, uint32_t slot, const Tile_Kernels& kernels);

// Every slot of the largest slab: each written row moves to the slot of its number.
void own_slots(Tile& tile);

// Every slot below the largest handed out: rows equal to the row above are put on its slot, rows
// of the background's indices back in the background, and the slots numbered again from 0, the
// count handed out (the tile's state) then being those kept.
void gather_slots(Tile& tile);

// Row ly, whose index words are to be `words`, is put on the slot of an equal neighbour, leaving
// its own; false, with the tile as it was, when neither neighbour holds those words. True too when
// the row is on that slot already.
bool share_neighbours_slot(Tile& tile, uint32_t ly, const uint32_t* words,
                           const Tile_Kernels& kernels);

// Row ly (above 0) names the slot of row ly - 1, or lies in the background with it. False when it
// did already, with nothing changed.
bool name_slot_above(Tile& tile, uint32_t ly, const Tile_Kernels& kernels);

// The colour of the whole tile when every row names row ly's slot (or every row lies in the
// background) and that row is of one colour; nothing otherwise.
std::optional<uint32_t> sole_colour(const Tile& tile, uint32_t ly);

}  // namespace Ovra::detail
