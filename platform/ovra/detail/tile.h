#pragma once

#include <cstdint>

namespace Ovra::detail {

// How a tile holds its pixels. An untouched tile has no storage and reads as the image's clear
// value; a uniform tile holds its one colour in its header; palette-coded tiles hold up to 2, 4
// or 16 colours and the rows they store at 1, 2 or 4 index bits a pixel; full tiles hold every
// pixel at the image's depth. A tile moves to the right when a colour arrives that it cannot
// hold; only a tile that a row writer took to full depth is counted again, once, when its last
// row is written, and goes back to the storage its colours need.
//
// A palette-coded tile stores only the rows that were written, and equal rows once: every tile
// row names a row slot of the tile, or none (a background row, all the colour in the header's
// value, which takes no palette entry). Tiles of a scaled-up image repeat rows, and a tile that
// rows are written into from the top keeps its rows below in the background. Rows are shared
// when that is cheap to see (a whole tile row written, a row repeating the one above) and when
// the tile runs out of slots; a write into part of a row only changes the row's own slot.
enum class Tile_Kind : uint8_t { untouched, uniform, index1, index2, index4, full };

struct Tile {
  void* data = nullptr;  // slab of palette-coded and full tiles
  uint32_t value = 0;    // colour of a uniform tile, the background of a palette-coded one
  Tile_Kind kind = Tile_Kind::untouched;
  uint8_t colours = 0;  // palette entries in use
  // A full tile: 1 when its colours are counted again once its last row is written. A
  // palette-coded one: the row slots handed out so far; those from it on are free, and those
  // below it that no row names any more are found again when the tile runs out of slots.
  uint8_t state = 0;
  uint8_t capacity = 0;  // row slots of a palette-coded tile: 2 << capacity
};

static_assert(sizeof(Tile) == 16);

// Index bits of a palette-coded kind, 0 for the others.
constexpr uint32_t index_bits(Tile_Kind kind) {
  switch (kind) {
    case Tile_Kind::index1: return 1;
    case Tile_Kind::index2: return 2;
    case Tile_Kind::index4: return 4;
    default: return 0;
  }
}

}  // namespace Ovra::detail
