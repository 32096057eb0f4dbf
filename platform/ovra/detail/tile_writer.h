#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ovra/detail/row_decoder.h"
#include "platform/ovra/detail/slab_arena.h"
#include "platform/ovra/detail/tile.h"
#include "platform/ovra/detail/tile_kernels.h"

namespace Ovra::detail {

class Tile_Store;

// Writes pixels into single tiles, each tile kept in the least storage that its colours need as
// they arrive (Tile_Kind): a uniform tile takes a palette of 2, then 4, then 16 colours, then
// full depth; a palette-coded tile stores each row that was written once, equal rows once where
// that is cheap to see (row_slots.h), and a tile whose rows all come to one colour is uniform
// again. Holds the slabs of the image's written tiles.
//
// Promises: after a write every pixel of the tile reads as written and every other pixel as it
// did. Before a tile's slab changes, the store's write contexts forget the tiles they hold
// (Tile_Store::forget_cached_tiles), so that no context writes into a slab handed back. A write
// that cannot get storage throws std::bad_alloc; storage is had before a tile changes, so a tile
// is never left half moved. Palette entries never move once given, since write contexts hold
// their indices.
//
// The tile table, the clear value an untouched tile is first given and the count of changes
// are the store's: the store touches a tile before it hands it here.
class Tile_Writer {
 public:
  Tile_Writer(Tile_Store& store, int32_t depth, const Row_Decoder& decoder);
  Tile_Writer(const Tile_Writer&) = delete;
  Tile_Writer& operator=(const Tile_Writer&) = delete;

  // As Tile_Store::write and write_run, on a tile that is not untouched.
  void write(Tile& tile, uint32_t lx, uint32_t ly, uint32_t value, bool many_colours);
  void write_run(Tile& tile, uint32_t lx, uint32_t ly, uint32_t n, const uint32_t* values,
                 bool one_colour, bool from_row);
  // As Tile_Store::repeat_row_above.
  void repeat_row_above(Tile& tile, uint32_t ly);
  // The tile takes the pixels (rows `stride` pixels apart, at the image's depth of 8 or 32 bits)
  // in the least storage that holds them. Throws std::bad_alloc, with the tile as it was.
  template <typename Pixel>
  void store_pixels(Tile& tile, const Pixel* pixels, size_t stride);

  // Hands every slab back: the store has made every tile untouched.
  void clear() { m_arena.reset(); }
  [[nodiscard]] const Slab_Arena& arena() const { return m_arena; }
  // The kernels of the width chosen when the image was made.
  [[nodiscard]] const Tile_Kernels& kernels() const { return m_kernels; }

 private:
  // A run into a palette-coded or uniform tile; false, with the tile as it was, when its
  // colours do not fit a palette.
  bool write_palette_run(Tile& tile, uint32_t lx, uint32_t ly, uint32_t n, const uint32_t* values,
                         bool one_colour);
  // Applies `change` to the index words of tile row ly: in place in a slot of the row's own,
  // else to the row's words (the background's index, which the palette holds, or its shared
  // slot's), then stored as place_row stores them. May move the tile to a slab of more slots.
  template <typename Change>
  void change_row(Tile& tile, uint32_t ly, const Change& change);
  // A tile whose rows all name row ly's slot (or all lie in the background), of one colour,
  // becomes uniform.
  void settle_row(Tile& tile, uint32_t ly);
  // Stores a whole row of index words, in the slot of an equal neighbour if there is one.
  void place_row(Tile& tile, uint32_t ly, const uint32_t* words);
  // A slot no row names, for row ly, which is in the background or on a shared slot. When the
  // slots run out the row map changes: the caller reads the row's entry again after, and a row
  // left on a slot of its own needs the one returned no more.
  uint32_t free_slot(Tile& tile, uint32_t ly);
  // Gathers the slots no row names (gather_slots); the slab grows when that leaves few free.
  void make_room(Tile& tile);
  void grow_slots(Tile& tile);
  void promote(Tile& tile, bool to_full = false);
  // A uniform tile to a palette of `bits` index bits, every row in the background.
  void make_palette(Tile& tile, uint32_t bits);
  // A full tile back to uniform or the smallest palette, when its colours fit one.
  void recount(Tile& tile);
  // With `streaming` a 32-bit tile is filled past the cache: a row writer is on its way and
  // comes back to this tile only a page row later.
  void make_full(Tile& tile, bool streaming = false);
  [[nodiscard]] Slab_Class slab_class_of(const Tile& tile) const;
  void forget_cached_tiles();

  Tile_Store& m_store;
  int32_t m_bits;
  const Row_Decoder& m_decoder;
  Tile_Kernels m_kernels;
  Slab_Arena m_arena;
};

}  // namespace Ovra::detail
