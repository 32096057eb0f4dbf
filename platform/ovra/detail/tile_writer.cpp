#include "platform/ovra/detail/tile_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

#include "platform/ovra/detail/row_slots.h"
#include "platform/ovra/detail/tile_coding.h"
#include "platform/ovra/detail/tile_store.h"

namespace Ovra::detail {
namespace {

constexpr uint32_t edge = tile_edge;

Slab_Class full_class(int32_t depth) {
  switch (depth) {
    case 1: return Slab_Class::full1;
    case 8: return Slab_Class::full8;
    default: return Slab_Class::full32;
  }
}

}  // namespace

Tile_Writer::Tile_Writer(Tile_Store& store, int32_t depth, const Row_Decoder& decoder)
    : m_store(store), m_bits(depth), m_decoder(decoder) {}

Slab_Class Tile_Writer::slab_class_of(const Tile& tile) const {
  return tile.kind == Tile_Kind::full ? full_class(m_bits)
                                      : palette_class(index_bits(tile.kind), tile.capacity);
}

void Tile_Writer::forget_cached_tiles() { m_store.forget_cached_tiles(); }

void Tile_Writer::write(Tile& tile, uint32_t lx, uint32_t ly, uint32_t value, bool many_colours) {
  switch (tile.kind) {
    case Tile_Kind::uniform:
      if (value == tile.value) {
        return;
      }
      if (many_colours || m_bits == 1) {
        make_full(tile);
      }
      break;
    case Tile_Kind::full: break;
    default: {
      // A pixel of a colour the tile holds into a row without a slot of its own, as drawing
      // pixel by pixel starts each row of a tile: the row gets one, and no more is looked at.
      const uint32_t* palette = tile_palette(tile);
      const uint32_t index = find_colour(palette, value);
      const uint8_t entry = tile_rows(tile)[ly];
      const uint32_t background = entry == background_row ? find_colour(palette, tile.value) : 0;
      if (index < tile.colours && background < tile.colours) {
        const uint32_t bits = index_bits(tile.kind);
        change_row(tile, ly, [&](uint32_t* words) { set_index(words, bits, lx, index); });
        return;
      }
      break;
    }
  }
  write_run(tile, lx, ly, 1, &value, true, false);
}

void Tile_Writer::write_run(Tile& tile, uint32_t lx, uint32_t ly, uint32_t n,
                            const uint32_t* values, bool one_colour, bool from_row) {
  const uint32_t first = values[0];
  if (tile.kind == Tile_Kind::uniform && one_colour && first == tile.value) {
    return;
  }
  if (tile.kind != Tile_Kind::full && m_bits != 1) {
    if (write_palette_run(tile, lx, ly, n, values, one_colour)) {
      return;
    }
    // More colours than a palette holds: full depth, in one step from any palette. The colour
    // the tile had before may be among them only until the writer has covered it (a row writer
    // crossing a tile that was clear): the tile is counted again once its last row is written.
    if (tile.kind != Tile_Kind::uniform) {
      promote(tile, true);
    } else {
      make_full(tile, n == edge);
    }
    tile.state = from_row ? 1 : 0;
  } else if (tile.kind == Tile_Kind::uniform) {
    make_full(tile, n == edge);
  }
  switch (m_bits) {
    case 1:
      for (uint32_t i = 0; i < n; ++i) {
        set_bit(static_cast<uint8_t*>(tile.data), lx + i, ly, one_colour ? first : values[i]);
      }
      break;
    case 8: {
      uint8_t* row = static_cast<uint8_t*>(tile.data) + ly * edge + lx;
      if (one_colour) {
        std::memset(row, static_cast<int>(first & 0xFFu), n);
        break;
      }
      for (uint32_t i = 0; i < n; ++i) {
        row[i] = static_cast<uint8_t>(values[i]);
      }
      break;
    }
    default: {
      uint32_t* row = static_cast<uint32_t*>(tile.data) + ly * edge + lx;
      // A whole 32-bit tile row is two whole cache lines. A row writer comes back to this tile
      // only a page row later, long after the lines would have left the cache: stores that
      // bypass it save reading them in first.
      if (n == edge) {
        if (one_colour) {
          m_kernels.fill_words(row, edge, first);
        } else {
          m_kernels.copy_words(row, values, edge);
        }
        break;
      }
      if (one_colour) {
        std::fill_n(row, n, first);
        break;
      }
      std::memcpy(row, values, n * 4);
      break;
    }
  }
  if (tile.kind == Tile_Kind::full && tile.state != 0 && ly == edge - 1) {
    recount(tile);
  }
}

bool Tile_Writer::write_palette_run(Tile& tile, uint32_t lx, uint32_t ly, uint32_t n,
                                    const uint32_t* values, bool one_colour) {
  const bool uniform = tile.kind == Tile_Kind::uniform;
  const uint8_t entry = uniform ? background_row : tile_rows(tile)[ly];
  const bool background_row_now = entry == background_row;
  if (background_row_now && one_colour && values[0] == tile.value) {
    return true;  // the background colour into a background row changes nothing
  }
  if (one_colour && !uniform) {
    // A colour the tile holds (a line's span, a fill) costs a lookup and a fill of the row's
    // own slot; only a whole row is compared with its neighbours. The palette is read as 16
    // entries (the slab holds them); past the colours in use a match means nothing.
    const uint32_t* palette = tile_palette(tile);
    const uint32_t index = find_colour(palette, values[0]);
    // A background row gets a slot of the background's indices first.
    const uint32_t background =
        background_row_now && n < edge ? find_colour(palette, tile.value) : 0;
    if (index < tile.colours && background < tile.colours) {
      const uint32_t bits = index_bits(tile.kind);
      if (n == edge) {
        const std::array<uint32_t, 4> words{index_pattern(bits, index), index_pattern(bits, index),
                                            index_pattern(bits, index), index_pattern(bits, index)};
        place_row(tile, ly, words.data());
        settle_row(tile, ly);
      } else {
        change_row(tile, ly, [&](uint32_t* words) { fill_indices(words, bits, lx, n, index); });
      }
      return true;
    }
  }
  // The colours the tile will hold: its own first, in palette order, then the run's new ones,
  // and the background when the run leaves part of a background row as it was. Slots not in
  // use repeat the first colour, so the lowest match is the index.
  alignas(16) std::array<uint32_t, palette_most> colours{};
  uint32_t count = 0;
  if (!uniform) {
    count = tile.colours;
    std::copy_n(tile_palette(tile), count, colours.begin());
    std::fill(colours.begin() + count, colours.end(), colours[0]);
  }
  const auto index_of = [&colours, &count](uint32_t value) {
    uint32_t index = count == 0 ? palette_most : find_colour(colours.data(), value);
    if (index >= count) {
      if (count == palette_most) {
        return palette_most;
      }
      if (count == 0) {
        colours.fill(value);
      }
      colours[count] = value;
      index = count++;
    }
    return index;
  };
  if (background_row_now && n < edge && index_of(tile.value) == palette_most) {
    return false;
  }
  std::array<uint8_t, edge> indices{};
  uint32_t one_index = 0;
  if (one_colour) {
    one_index = index_of(values[0]);
    if (one_index == palette_most) {
      return false;
    }
  } else {
    uint32_t last = 0;
    uint32_t index = 0;
    for (uint32_t i = 0; i < n; ++i) {
      if (i == 0 || values[i] != last) {
        last = values[i];
        index = index_of(last);
        if (index == palette_most) {
          return false;
        }
      }
      indices[i] = static_cast<uint8_t>(index);
    }
  }
  if (uniform) {
    make_palette(tile, count <= 2 ? 1 : count <= 4 ? 2 : 4);
  }
  while (count > (1u << index_bits(tile.kind))) {
    promote(tile);
  }
  // Entries already there keep their places: write contexts hold indices of them.
  std::copy(colours.begin() + tile.colours, colours.begin() + count,
            tile_palette(tile) + tile.colours);
  tile.colours = static_cast<uint8_t>(count);
  const uint32_t bits = index_bits(tile.kind);
  if (n == edge) {
    // A whole row: stored only if no neighbour holds it already.
    std::array<uint32_t, 4> words{};
    if (one_colour) {
      fill_indices(words.data(), bits, 0, edge, one_index);
    } else {
      pack_rows(words.data(), bits, indices.data(), 1);
    }
    place_row(tile, ly, words.data());
    settle_row(tile, ly);
    return true;
  }
  change_row(tile, ly, [&](uint32_t* words) {
    if (one_colour) {
      fill_indices(words, bits, lx, n, one_index);
    } else {
      store_indices(words, bits, lx, n, indices.data());
    }
  });
  return true;
}

template <typename Change>
void Tile_Writer::change_row(Tile& tile, uint32_t ly, const Change& change) {
  const uint32_t bits = index_bits(tile.kind);
  const uint8_t entry = tile_rows(tile)[ly];
  if (entry < shared_row) {
    change(tile_slots(tile) + entry * bits);
    return;
  }
  // The row as it will be, then in a slot of its own or on an equal neighbour's: a steep line
  // or a scaled-up picture makes a row that the row above holds already.
  std::array<uint32_t, 4> words{};
  if (entry == background_row) {
    const uint32_t background = find_colour(tile_palette(tile), tile.value);
    std::fill_n(words.begin(), bits, index_pattern(bits, background));
  } else {
    std::copy_n(tile_slots(tile) + (entry & slot_mask) * bits, bits, words.begin());
  }
  change(words.data());
  place_row(tile, ly, words.data());
}

uint32_t Tile_Writer::free_slot(Tile& tile, uint32_t ly) {
  if (tile.state < row_slots(tile.capacity)) {
    return tile.state++;
  }
  if (tile.capacity + 1u < palette_capacities) {
    make_room(tile);
    return tile.state++;
  }
  // The largest slab has a slot for every row: sharing saves nothing there, so every row takes
  // the slot of its own number, and a row that needs one finds it free.
  if (m_kernels.rows_on_slot(tile_rows(tile), ly) != 0) {
    own_slots(tile);
  }
  return ly;
}

void Tile_Writer::make_room(Tile& tile) {
  gather_slots(tile);
  // Growing when a sixteenth of the slots or fewer are left keeps a tile from making room
  // again after every row.
  const uint32_t capacity = row_slots(tile.capacity);
  if ((capacity - tile.state) * 16 <= capacity) {
    grow_slots(tile);
  }
}

void Tile_Writer::place_row(Tile& tile, uint32_t ly, const uint32_t* words) {
  if (share_neighbours_slot(tile, ly, words, m_kernels)) {
    return;
  }
  const uint32_t bits = index_bits(tile.kind);
  const uint8_t entry = tile_rows(tile)[ly];
  if (entry < shared_row) {
    std::copy_n(words, bits, tile_slots(tile) + entry * bits);
    return;
  }
  const uint32_t slot = free_slot(tile, ly);
  const uint8_t now = tile_rows(tile)[ly];  // making room may have given the row its own slot
  if (now < shared_row) {
    std::copy_n(words, bits, tile_slots(tile) + now * bits);
    return;
  }
  std::copy_n(words, bits, tile_slots(tile) + slot * bits);
  tile_rows(tile)[ly] = static_cast<uint8_t>(slot);
  if (now != background_row) {
    leave_slot(tile, now & slot_mask, m_kernels);
  }
}

void Tile_Writer::repeat_row_above(Tile& tile, uint32_t ly) {
  if (name_slot_above(tile, ly, m_kernels)) {
    settle_row(tile, ly);
  }
}

void Tile_Writer::settle_row(Tile& tile, uint32_t ly) {
  const std::optional<uint32_t> value = sole_colour(tile, ly);
  if (!value) {
    return;
  }
  // Every row is this one, of one colour: the tile needs no more than its header.
  forget_cached_tiles();
  m_arena.release(slab_class_of(tile), tile.data);
  tile = Tile{};
  tile.kind = Tile_Kind::uniform;
  tile.value = *value;
}

void Tile_Writer::grow_slots(Tile& tile) {
  const uint32_t bits = index_bits(tile.kind);
  void* data = m_arena.allocate(palette_class(bits, tile.capacity + 1u));
  forget_cached_tiles();
  std::memcpy(data, tile.data, used_bytes(bits, tile.capacity));
  m_arena.release(slab_class_of(tile), tile.data);
  tile.data = data;
  ++tile.capacity;
}

void Tile_Writer::recount(Tile& tile) {
  tile.state = 0;
  try {
    if (m_bits == 8) {
      store_pixels(tile, static_cast<const uint8_t*>(tile.data), edge);
    } else {
      store_pixels(tile, static_cast<const uint32_t*>(tile.data), edge);
    }
  } catch (const std::bad_alloc&) {
    // The tile stays as it is, every pixel kept.
  }
}

template <typename Pixel>
void Tile_Writer::store_pixels(Tile& tile, const Pixel* pixels, size_t stride) {
  alignas(16) std::array<uint32_t, palette_most> colours{};
  std::array<uint8_t, tile_pixels> indices{};
  uint32_t count = 0;
  uint32_t last = 0;
  uint32_t index = 0;
  bool many = false;
  for (uint32_t ly = 0; ly < edge && !many; ++ly) {
    const Pixel* row = pixels + ly * stride;
    for (uint32_t lx = 0; lx < edge; ++lx) {
      const uint32_t v = row[lx];
      if ((ly | lx) == 0 || v != last) {
        last = v;
        index = find_colour(colours.data(), v);
        if (index >= count) {
          if (count == palette_most) {
            many = true;
            break;
          }
          if (count == 0) {
            colours.fill(v);  // slots not in use repeat the first colour
          }
          colours[count] = v;
          index = count++;
        }
      }
      indices[ly * edge + lx] = static_cast<uint8_t>(index);
    }
  }
  const Slab_Class old_class = slab_class_of(tile);
  void* const old_data = tile.data;
  if (many) {
    // Full depth; a full tile takes the pixels where it is.
    void* data = tile.kind == Tile_Kind::full ? tile.data : m_arena.allocate(full_class(m_bits));
    auto* to = static_cast<Pixel*>(data);
    if (to != pixels) {
      for (uint32_t ly = 0; ly < edge; ++ly) {
        std::copy_n(pixels + ly * stride, edge, to + ly * edge);
      }
    }
    if (data != old_data) {
      forget_cached_tiles();
      if (old_data != nullptr) {
        m_arena.release(old_class, old_data);
      }
      tile.data = data;
      tile.kind = Tile_Kind::full;
      tile.colours = 0;
      tile.capacity = 0;
    }
    tile.state = 0;
    return;
  }
  if (count == 1) {
    forget_cached_tiles();
    if (old_data != nullptr) {
      m_arena.release(old_class, old_data);
    }
    tile = Tile{};
    tile.kind = Tile_Kind::uniform;
    tile.value = colours[0];
    return;
  }
  const uint32_t bits = count <= 2 ? 1 : count <= 4 ? 2 : 4;
  // Rows equal to the row above share its slot.
  std::array<uint32_t, tile_pixels / 8> words{};
  std::array<uint8_t, edge> rows{};
  uint32_t slots = 0;
  for (uint32_t ly = 0; ly < edge; ++ly) {
    uint32_t* row = words.data() + slots * bits;
    pack_rows(row, bits, indices.data() + ly * edge, 1);
    if (slots > 0 && same_words(row, row - bits, bits)) {
      rows[ly] = static_cast<uint8_t>((slots - 1) | shared_row);
      rows[ly - 1] |= shared_row;
    } else {
      rows[ly] = static_cast<uint8_t>(slots++);
    }
  }
  uint32_t capacity = 0;
  while (row_slots(capacity) < slots) {
    ++capacity;
  }
  void* data = m_arena.allocate(palette_class(bits, capacity));
  forget_cached_tiles();
  if (old_data != nullptr) {
    m_arena.release(old_class, old_data);
  }
  tile.data = data;
  tile.value = colours[0];
  tile.kind = index_kind(bits);
  tile.colours = static_cast<uint8_t>(count);
  tile.capacity = static_cast<uint8_t>(capacity);
  tile.state = static_cast<uint8_t>(slots);
  std::copy_n(colours.begin(), count, tile_palette(tile));
  std::copy(rows.begin(), rows.end(), tile_rows(tile));
  std::copy_n(words.begin(), slots * bits, tile_slots(tile));
}

template void Tile_Writer::store_pixels(Tile& tile, const uint8_t* pixels, size_t stride);
template void Tile_Writer::store_pixels(Tile& tile, const uint32_t* pixels, size_t stride);

// Moves a tile one step towards full depth, keeping every pixel: a uniform tile becomes a
// palette with every row in the background (or a full tile in one-bit images), a palette that
// is full doubles its index bits, and 4-bit palettes (any palette with `to_full`) become full
// depth.
void Tile_Writer::promote(Tile& tile, bool to_full) {
  if (tile.kind == Tile_Kind::uniform) {
    if (m_bits == 1) {
      make_full(tile);
    } else {
      make_palette(tile, 1);
    }
    return;
  }

  const Tile old = tile;
  const uint32_t old_bits = index_bits(old.kind);
  if (old_bits < 4 && !to_full) {
    const uint32_t bits = old_bits * 2;
    void* data = m_arena.allocate(palette_class(bits, old.capacity));
    forget_cached_tiles();
    tile.data = data;
    tile.kind = index_kind(bits);
    std::copy_n(tile_palette(old), old.colours, tile_palette(tile));
    std::memcpy(tile_rows(tile), tile_rows(old), edge);
    widen_indices(tile_slots(old), old_bits, tile_slots(tile),
                  size_t{row_slots(old.capacity)} * old_bits);
  } else {
    void* data = m_arena.allocate(full_class(m_bits));
    forget_cached_tiles();
    tile.data = data;
    tile.kind = Tile_Kind::full;
    tile.colours = 0;
    tile.capacity = 0;
    tile.state = 0;
    if (m_bits == 8) {
      m_decoder.decode_tile(old, static_cast<uint8_t*>(tile.data));
    } else {
      m_decoder.decode_tile(old, static_cast<uint32_t*>(tile.data));
    }
  }
  m_arena.release(slab_class_of(old), old.data);
}

void Tile_Writer::make_palette(Tile& tile, uint32_t bits) {
  void* data = m_arena.allocate(palette_class(bits, 0));
  forget_cached_tiles();
  tile.data = data;
  tile.kind = index_kind(bits);
  tile.colours = 0;
  tile.capacity = 0;
  tile.state = 0;
  std::memset(tile_rows(tile), background_row, edge);
}

// A uniform tile straight to full depth, every pixel its colour.
void Tile_Writer::make_full(Tile& tile, bool streaming) {
  forget_cached_tiles();
  const uint32_t value = tile.value;
  tile.data = m_arena.allocate(full_class(m_bits));
  tile.kind = Tile_Kind::full;
  tile.state = 0;
  switch (m_bits) {
    case 1: std::memset(tile.data, value != 0 ? 0xFF : 0, slab_bytes(Slab_Class::full1)); break;
    case 8: std::memset(tile.data, static_cast<int>(value), slab_bytes(Slab_Class::full8)); break;
    default:
      if (streaming) {
        m_kernels.fill_words(static_cast<uint32_t*>(tile.data), tile_pixels, value);
        break;
      }
      std::fill_n(static_cast<uint32_t*>(tile.data), tile_pixels, value);
      break;
  }
}

}  // namespace Ovra::detail
