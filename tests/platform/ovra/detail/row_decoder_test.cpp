#include "platform/ovra/detail/row_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/ovra/detail/slab_arena.h"
#include "platform/ovra/detail/tile_store.h"

namespace {

using Ovra::detail::background_row;
using Ovra::detail::index_bits;
using Ovra::detail::Row_Decoder;
using Ovra::detail::shared_row;
using Ovra::detail::Tile;
using Ovra::detail::tile_edge;
using Ovra::detail::Tile_Kind;

constexpr uint32_t clear_value = 0xA1B2C3D4u;
constexpr uint32_t slots = 8;

uint32_t draw(std::mt19937& random) { return static_cast<uint32_t>(random()); }

// One tile of a hand-made tile row, with the pixels it must read as.
struct Made_Tile {
  std::vector<uint32_t> slab;
  std::vector<uint32_t> pixels;  // tile_edge x tile_edge
};

// A palette-coded tile of random colours and rows: background rows, rows on their own slot and
// rows sharing one, every index below `colours`.
Made_Tile palette_tile(Tile_Kind kind, uint32_t colours, std::mt19937& random, Tile& tile) {
  const uint32_t bits = index_bits(kind);
  Made_Tile made;
  made.slab.assign((Ovra::detail::row_slots_offset(bits) / 4) + slots * bits, 0u);
  for (uint32_t i = 0; i < (1u << bits); ++i) {
    made.slab[i] = draw(random);
  }
  tile = Tile{made.slab.data(), draw(random), kind, static_cast<uint8_t>(colours), 0, 0};
  auto* map = reinterpret_cast<uint8_t*>(made.slab.data()) + Ovra::detail::row_map_offset(bits);
  uint32_t* words = made.slab.data() + Ovra::detail::row_slots_offset(bits) / 4;
  std::vector<uint8_t> indices(slots * tile_edge);
  for (auto& index : indices) {
    index = static_cast<uint8_t>(draw(random) % colours);
  }
  for (uint32_t i = 0; i < indices.size(); ++i) {
    words[i * bits / 32] |= uint32_t{indices[i]} << (i * bits % 32);
  }
  made.pixels.resize(tile_edge * tile_edge);
  for (uint32_t ly = 0; ly < tile_edge; ++ly) {
    const uint32_t pick = draw(random) % (slots + 2);
    map[ly] = pick >= slots ? background_row
                            : static_cast<uint8_t>(pick | (pick % 2 == 0 ? shared_row : 0u));
    for (uint32_t lx = 0; lx < tile_edge; ++lx) {
      made.pixels[ly * tile_edge + lx] =
          pick >= slots ? tile.value : made.slab[indices[pick * tile_edge + lx]];
    }
  }
  return made;
}

// A row of tiles of every kind, read whole and in runs that start and end inside tiles, by every
// decoder the processor has, at both pixel depths that rows are decoded at.
template <typename Pixel>
void check_every_decoder() {
  std::mt19937 random(42);
  std::vector<Tile> tiles;
  std::vector<Made_Tile> made;
  const auto add = [&](Tile tile, Made_Tile m) {
    tiles.push_back(tile);
    made.push_back(std::move(m));
  };
  add(Tile{}, Made_Tile{{}, std::vector<uint32_t>(tile_edge * tile_edge, clear_value)});
  add(Tile{nullptr, 0x01020304u, Tile_Kind::uniform, 0, 0, 0},
      Made_Tile{{}, std::vector<uint32_t>(tile_edge * tile_edge, 0x01020304u)});
  struct Palette_Case {
    Tile_Kind kind;
    uint32_t colours;
  };
  for (const auto& [kind, colours] : {Palette_Case{Tile_Kind::index1, 2},
                                      {Tile_Kind::index2, 3},
                                      {Tile_Kind::index2, 4},
                                      {Tile_Kind::index4, 5},
                                      {Tile_Kind::index4, 8},
                                      {Tile_Kind::index4, 9},
                                      {Tile_Kind::index4, 16}}) {
    Tile tile;
    Made_Tile m = palette_tile(kind, colours, random, tile);
    add(tile, std::move(m));
  }
  // A full tile keeps its pixels at the image's depth.
  Made_Tile full;
  full.pixels.resize(tile_edge * tile_edge);
  std::vector<Pixel> full_data(tile_edge * tile_edge);
  for (size_t i = 0; i < full.pixels.size(); ++i) {
    full_data[i] = static_cast<Pixel>(draw(random));
    full.pixels[i] = full_data[i];
  }
  add(Tile{full_data.data(), 0, Tile_Kind::full, 0, 0, 0}, std::move(full));
  // The tiles again in another order, so that every kind follows every other.
  for (size_t i = 0, n = tiles.size(); i < n; ++i) {
    tiles.push_back(tiles[(i * 3) % n]);
    made.push_back(made[(i * 3) % n]);
  }
  // Tile data of the copies above may point into made tiles since moved: point them again.
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (!made[i].slab.empty()) {
      tiles[i].data = made[i].slab.data();
    }
  }

  const auto across = static_cast<int32_t>(tiles.size());
  const int32_t width = across * static_cast<int32_t>(tile_edge);
  struct Run {
    int32_t x;
    int32_t count;
  };
  const Run runs[] = {{0, width}, {5, width - 13}, {33, 1}, {31, 2}, {64, 32}, {70, 20}};
  for (const auto vectors :
       {Row_Decoder::Vectors::none, Row_Decoder::Vectors::ssse3, Row_Decoder::Vectors::avx2}) {
    const Row_Decoder decoder(vectors);
    if (decoder.vectors() != vectors) {
      continue;  // the processor lacks them
    }
    for (uint32_t ly = 0; ly < tile_edge; ++ly) {
      for (const auto& [x, count] : runs) {
        SCOPED_TRACE(testing::Message()
                     << "decoder " << static_cast<int>(vectors) << ", pixel " << sizeof(Pixel)
                     << ", row " << ly << ", x " << x << ", count " << count);
        constexpr Pixel guard = static_cast<Pixel>(0x5A5A5A5Au);
        std::vector<Pixel> out(static_cast<size_t>(count) + 8, guard);
        decoder.read(tiles.data(), tiles.size(), ly, clear_value, x, count, out.data());
        std::vector<Pixel> expected(out.size(), guard);
        for (int32_t i = 0; i < count; ++i) {
          const auto px = static_cast<uint32_t>(x + i);
          expected[static_cast<size_t>(i)] =
              static_cast<Pixel>(made[px / tile_edge].pixels[ly * tile_edge + px % tile_edge]);
        }
        ASSERT_EQ(out, expected);
      }
    }
  }
}

TEST(RowDecoder, EveryDecoderReadsEveryTileKindAsItsPixels) {
  check_every_decoder<uint32_t>();
  check_every_decoder<uint8_t>();
}

}  // namespace
