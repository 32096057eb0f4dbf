#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ovra/ovra_api.h"

namespace Ovra {

class Image;

namespace detail {
class Tile_Store;
struct Tile;
}  // namespace detail

// Writes pixels into an image. Each value is stored as it is, cut to the image's depth (put1
// keeps bit 0, put8 the low byte). Pixels outside the image are ignored. Runs of one colour, and
// the first few thousand single pixels of each row of tiles, are recorded (see Image); other
// writes go into tiles, where neighbouring writes stay on the tile the context has at hand and
// cost neither an allocation nor a lookup.
class OVRA_API ImageContext {
 public:
  ~ImageContext();
  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;

  void put1(int32_t x, int32_t y, uint32_t bit);
  void put8(int32_t x, int32_t y, uint32_t value);
  void put32(int32_t x, int32_t y, uint32_t value);
  // count pixels of raw row data in the image's own format, from column `column` of row `row`
  // on: one-bit data packed 8 pixels a byte, the first pixel in the top bit; 8-bit data one
  // byte a pixel; 32-bit data one native 32-bit word a pixel. The same pixels as one put a
  // pixel, but the run is stored a tile row at a time: write whole runs this way.
  void putRow(int32_t row, int32_t column, int32_t count, const void* data);

 private:
  friend class Image;
  friend class detail::Tile_Store;

  explicit ImageContext(detail::Tile_Store& store);

  // What the context knows of a tile it wrote recently.
  enum class Kind : uint8_t { nothing, uniform, palette, full1, full8, full32 };
  struct Hand {
    int32_t tile_x = 0;  // top left pixel of the tile
    int32_t tile_y = 0;
    Kind kind = Kind::nothing;
    uint32_t index_bits = 0;
    uint32_t last_value = 0;  // a colour the tile holds, and its palette index
    uint32_t last_index = 0;
    // The index words of a row all in the background colour, when the palette holds it: a
    // background row that a pixel of another colour arrives in takes the next free slot so.
    uint32_t background_words = 0;
    bool background_held = false;
    int32_t given_row = -1;   // the tile row this hand last gave a slot
    void* pixels = nullptr;   // row slots or full-depth pixels
    uint8_t* rows = nullptr;  // row map of a palette-coded tile
    detail::Tile* tile = nullptr;
  };

  void store(int32_t x, int32_t y, uint32_t value);
  // Stores through what the hand knows, if that is enough; false if not.
  static bool store_by_hand(Hand& hand, int32_t x, int32_t y, uint32_t value);
  // A slot for background row ly of the hand's palette tile, filled with the background; false
  // when the store has to make room.
  static bool give_slot(Hand& hand, uint32_t ly);
  void store_fetching(int32_t x, int32_t y, uint32_t value);
  void forget_tile();
  // The image went first: nothing is written from now on.
  void cut_loose();

  detail::Tile_Store* m_store;
  uint32_t m_depth_mask;
  int32_t m_width;
  int32_t m_height;
  // The tile at hand, and the one before it: drawing often goes back and forth across a tile
  // edge.
  Hand m_hand;
  Hand m_spare;
  // The last row written a whole tile row or more at a time, as it was given: rows of a
  // scaled-up image come several times over, and a tile row that repeats the row above names
  // its slot instead of being stored again. Valid while the store counts the changes it had.
  std::vector<std::byte> m_last_row;
  int32_t m_last_y = -1;
  int32_t m_last_column = 0;
  int32_t m_last_count = 0;
  uint64_t m_last_changes = 0;
};

}  // namespace Ovra
