#include "platform/ovra/detail/tile_kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Ovra::detail::background_row;
using Ovra::detail::palette_most;
using Ovra::detail::shared_row;
using Ovra::detail::tile_edge;
using Ovra::detail::Tile_Kernels;

constexpr uint32_t edge = tile_edge;

uint32_t draw(std::mt19937& random) { return static_cast<uint32_t>(random()); }

// The kernels of every width the processor has, the plain reference first.
std::vector<Tile_Kernels> every_width() {
  std::vector<Tile_Kernels> kernels;
  for (const auto vectors : {Tile_Kernels::Vectors::none, Tile_Kernels::Vectors::sse2}) {
    const Tile_Kernels made(vectors);
    if (made.vectors() == vectors) {
      kernels.push_back(made);
    }
  }
  return kernels;
}

TEST(TileKernels, EveryWidthFindsTheLowestIndexOfAColourAtEveryPlace) {
  std::mt19937 random(7);
  for (const Tile_Kernels& kernels : every_width()) {
    for (uint32_t count = 1; count <= palette_most; ++count) {
      for (uint32_t place = 0; place < count; ++place) {
        // Distinct colours in the places in use; the places past them repeat the first colour,
        // as in a tile's palette being built, or hold whatever follows a smaller palette.
        alignas(16) std::array<uint32_t, palette_most> colours{};
        for (uint32_t k = 0; k < palette_most; ++k) {
          colours[k] =
              k < count ? 0x01000000u * (k + 1) + k : (place % 2 == 0 ? colours[0] : draw(random));
        }
        const uint32_t value = colours[place];
        SCOPED_TRACE(testing::Message() << "vectors " << static_cast<int>(kernels.vectors())
                                        << ", colours " << count << ", place " << place);
        uint32_t lowest = 0;
        while (colours[lowest] != value) {
          ++lowest;
        }
        EXPECT_EQ(kernels.find_colour(colours.data(), value), lowest);
        EXPECT_EQ(kernels.find_colour(colours.data(), 0xDEADBEEFu), palette_most);
        // The same colour again further on: the first place still answers.
        colours[palette_most - 1] = value;
        EXPECT_EQ(kernels.find_colour(colours.data(), value), lowest);
      }
    }
    // A colour only in the last place, which the widest versions read in their last vector.
    alignas(16) std::array<uint32_t, palette_most> colours{};
    colours.back() = 5;
    EXPECT_EQ(kernels.find_colour(colours.data(), 5), palette_most - 1);
  }
}

TEST(TileKernels, EveryWidthFindsTheRowsOnASlotAtEveryRow) {
  std::mt19937 random(11);
  // What the kernel must answer, worked out plainly: the rows whose entry names the slot.
  const auto expected = [](const std::array<uint8_t, edge>& rows, uint32_t slot) {
    uint32_t mask = 0;
    for (uint32_t k = 0; k < edge; ++k) {
      if (rows[k] != background_row && static_cast<uint32_t>(rows[k] & ~shared_row) == slot) {
        mask |= 1u << k;
      }
    }
    return mask;
  };
  for (const Tile_Kernels& kernels : every_width()) {
    for (uint32_t slot = 0; slot < edge; ++slot) {
      // One row on the slot, owned or shared, at every row; the others on the slots beside it
      // or in the background.
      for (uint32_t row = 0; row < edge; ++row) {
        for (const uint8_t mark : {uint8_t{0}, shared_row}) {
          std::array<uint8_t, edge> rows{};
          for (uint32_t k = 0; k < edge; ++k) {
            const uint32_t other = (slot + 1 + k % 3) % edge;
            rows[k] =
                k % 4 == 0 ? background_row : static_cast<uint8_t>(other | (k % 2) * shared_row);
          }
          rows[row] = static_cast<uint8_t>(slot | mark);
          SCOPED_TRACE(testing::Message() << "vectors " << static_cast<int>(kernels.vectors())
                                          << ", slot " << slot << ", row " << row);
          EXPECT_EQ(kernels.rows_on_slot(rows.data(), slot), 1u << row);
        }
      }
      // Row maps of every kind of entry, several rows on the slot.
      for (int trial = 0; trial < 20; ++trial) {
        std::array<uint8_t, edge> rows{};
        for (auto& entry : rows) {
          const uint32_t pick = draw(random) % 4;
          const uint32_t mark = draw(random) % 2 * shared_row;
          entry = pick == 0   ? background_row
                  : pick == 1 ? static_cast<uint8_t>(slot | mark)
                              : static_cast<uint8_t>(draw(random) % edge | mark);
        }
        SCOPED_TRACE(testing::Message() << "vectors " << static_cast<int>(kernels.vectors())
                                        << ", slot " << slot << ", trial " << trial);
        EXPECT_EQ(kernels.rows_on_slot(rows.data(), slot), expected(rows, slot));
      }
    }
  }
}

TEST(TileKernels, EveryWidthFillsAndCopiesEveryWordAndNothingPast) {
  constexpr uint32_t guard = 0x5A5A5A5Au;
  constexpr uint32_t most = Ovra::detail::tile_pixels;
  std::vector<uint32_t> source(most);
  for (uint32_t k = 0; k < most; ++k) {
    source[k] = 0x9E3779B9u * (k + 1);
  }
  for (const Tile_Kernels& kernels : every_width()) {
    // Every length the kernels take (multiples of four) up to two tile rows, and a whole tile.
    std::vector<uint32_t> lengths;
    for (uint32_t n = 4; n <= 2 * edge; n += 4) {
      lengths.push_back(n);
    }
    lengths.push_back(most);
    for (const uint32_t n : lengths) {
      SCOPED_TRACE(testing::Message()
                   << "vectors " << static_cast<int>(kernels.vectors()) << ", words " << n);
      // Four guard words before and after; the destination 16-byte aligned.
      alignas(16) std::array<uint32_t, most + 8> filled{};
      alignas(16) std::array<uint32_t, most + 8> copied{};
      filled.fill(guard);
      copied.fill(guard);
      kernels.fill_words(filled.data() + 4, n, 0xC0FFEE00u);
      kernels.copy_words(copied.data() + 4, source.data(), n);
      for (uint32_t k = 0; k < n + 8; ++k) {
        const bool inside = k >= 4 && k < n + 4;
        ASSERT_EQ(filled[k], inside ? 0xC0FFEE00u : guard) << "word " << k;
        ASSERT_EQ(copied[k], inside ? source[k - 4] : guard) << "word " << k;
      }
    }
  }
}

// Every length from none to past two of the widest version's steps, started at every byte of a
// word, with every place of one differing word or byte, and with none; values whose bytes have
// the top bit set too, where a signed comparison would go wrong.
TEST(TileKernels, EveryWidthTellsARunOfOneValueAtEveryLengthAndPlace) {
  constexpr size_t longest = 40;
  for (const Tile_Kernels& kernels : every_width()) {
    for (const uint32_t value : {0u, 0x80FF7F01u, 0xFFFFFFFFu}) {
      for (size_t offset = 0; offset < 4; ++offset) {
        for (size_t n = 0; n <= longest; ++n) {
          SCOPED_TRACE(testing::Message()
                       << "vectors " << static_cast<int>(kernels.vectors()) << ", value " << value
                       << ", offset " << offset << ", length " << n);
          std::vector<uint8_t> words((longest + 2) * 4, 0xA5);
          std::vector<uint8_t> bytes(longest + 8, 0xA5);
          uint8_t* const first_word = words.data() + offset;
          uint8_t* const first_byte = bytes.data() + offset;
          for (size_t k = 0; k < n; ++k) {
            std::memcpy(first_word + k * 4, &value, 4);
            first_byte[k] = static_cast<uint8_t>(value >> 24);
          }
          // What follows the run differs from it and must not count.
          EXPECT_TRUE(kernels.all_words_equal(first_word, n, value));
          EXPECT_TRUE(kernels.all_bytes_equal(first_byte, n, static_cast<uint8_t>(value >> 24)));
          for (size_t place = 0; place < n; ++place) {
            // One bit of one byte of one word, so that every lane of a vector is looked at, and of
            // a byte each of its bits in turn.
            const size_t byte = place % 4;
            const auto word_bit = static_cast<uint8_t>(0x80u >> byte);
            const auto byte_bit = static_cast<uint8_t>(0x80u >> (place % 8));
            first_word[place * 4 + byte] ^= word_bit;
            first_byte[place] ^= byte_bit;
            EXPECT_FALSE(kernels.all_words_equal(first_word, n, value)) << "word " << place;
            EXPECT_FALSE(kernels.all_bytes_equal(first_byte, n, static_cast<uint8_t>(value >> 24)))
                << "byte " << place;
            first_word[place * 4 + byte] ^= word_bit;
            first_byte[place] ^= byte_bit;
          }
        }
      }
    }
  }
}

}  // namespace
