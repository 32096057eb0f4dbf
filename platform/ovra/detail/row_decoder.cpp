#include "platform/ovra/detail/row_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/ovra/decoding.h"
#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/detail/tile_store.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define OVRA_VECTOR_DECODE 1
#endif

namespace Ovra::detail {
namespace {

static_assert(std::endian::native == std::endian::little, "index words are read as bytes");
static_assert(tile_edge == 32, "a tile row is decoded as 32 index bytes");

// Spreads the 1- and 2-bit indices of one byte into one byte each.
template <uint32_t Bits>
constexpr std::array<std::array<uint8_t, 8 / Bits>, 256> make_spread() {
  std::array<std::array<uint8_t, 8 / Bits>, 256> table{};
  for (uint32_t b = 0; b < 256; ++b) {
    for (uint32_t j = 0; j < 8 / Bits; ++j) {
      table[b][j] = static_cast<uint8_t>((b >> (j * Bits)) & ((1u << Bits) - 1u));
    }
  }
  return table;
}

constexpr auto spread1 = make_spread<1>();
constexpr auto spread2 = make_spread<2>();

// The 32 palette indices of one tile row, one byte each.
void row_indices(const Tile& tile, const uint32_t* words, uint8_t* indices) {
  const uint32_t bits = index_bits(tile.kind);
  const auto* row = reinterpret_cast<const uint8_t*>(words);
  switch (bits) {
    case 1:
      for (uint32_t k = 0; k < 4; ++k) {
        std::memcpy(indices + k * 8, spread1[row[k]].data(), 8);
      }
      break;
    case 2:
      for (uint32_t k = 0; k < 8; ++k) {
        std::memcpy(indices + k * 4, spread2[row[k]].data(), 4);
      }
      break;
    default:
      for (uint32_t k = 0; k < 16; ++k) {
        indices[2 * k] = row[k] & 0x0Fu;
        indices[2 * k + 1] = static_cast<uint8_t>(row[k] >> 4);
      }
      break;
  }
}

// Pixels from .. to - 1 of a tile row, one at a time: for runs that do not cover a whole tile row.
template <typename Pixel>
void decode_part(const Tile& tile, const uint32_t* words, uint32_t from, uint32_t to, Pixel* out) {
  const uint32_t bits = index_bits(tile.kind);
  const uint32_t* palette = tile_palette(tile);
  for (uint32_t lx = from; lx < to; ++lx) {
    *out++ = static_cast<Pixel>(palette[get_index(words, bits, lx)]);
  }
}

// The tiles of a row lie all over the arena, so the row of a tile a few places ahead is fetched
// while this one is decoded.
constexpr size_t prefetch_ahead = 8;

template <typename Pixel>
void prefetch_row(const Tile& tile, uint32_t ly) {
  if (tile.data == nullptr) {
    return;
  }
  const auto* data = static_cast<const char*>(tile.data);
  if (tile.kind == Tile_Kind::full) {
    const char* row = data + ly * tile_edge * sizeof(Pixel);
    __builtin_prefetch(row, 0, 2);
    __builtin_prefetch(row + tile_edge * sizeof(Pixel) - 1, 0, 2);
    return;
  }
  // The palette and the row map, and the first slots: which slot the row names is known only
  // once the map is in, and small slabs hold all their slots in these lines.
  __builtin_prefetch(data, 0, 2);
  __builtin_prefetch(data + 64, 0, 2);
  __builtin_prefetch(data + 128, 0, 2);
}

// Most runs cover a whole tile row; with its length known the fill is a few vector stores.
template <typename Pixel>
inline void fill_run(Pixel* out, uint32_t n, Pixel value) {
  if (n == tile_edge) {
    std::fill_n(out, tile_edge, value);
  } else {
    std::fill_n(out, n, value);
  }
}

// The loop over the tiles of a run, shared by the scalar and the vector decoder; Decode_Row
// decodes one whole row of a palette-coded tile.
#define OVRA_READ_RUN(Decode_Row)                                                             \
  const int32_t end = x + count;                                                              \
  while (x < end) {                                                                           \
    const auto tx = static_cast<size_t>(x >> tile_shift);                                     \
    if (tx + prefetch_ahead < tiles_across) {                                                 \
      prefetch_row<Pixel>(row_tiles[tx + prefetch_ahead], ly);                                \
    }                                                                                         \
    const Tile& tile = row_tiles[tx];                                                         \
    const auto from = static_cast<uint32_t>(x & (tile_edge - 1));                             \
    const auto to = static_cast<uint32_t>(std::min(tile_edge, end - (x & ~(tile_edge - 1)))); \
    const uint32_t n = to - from;                                                             \
    switch (tile.kind) {                                                                      \
      case Tile_Kind::untouched: fill_run(out, n, static_cast<Pixel>(clear_value)); break;    \
      case Tile_Kind::uniform: fill_run(out, n, static_cast<Pixel>(tile.value)); break;       \
      case Tile_Kind::full:                                                                   \
        if (n == tile_edge) {                                                                 \
          std::memcpy(out, static_cast<const Pixel*>(tile.data) + ly * tile_edge,             \
                      tile_edge * sizeof(Pixel));                                             \
        } else {                                                                              \
          std::memcpy(out, static_cast<const Pixel*>(tile.data) + ly * tile_edge + from,      \
                      n * sizeof(Pixel));                                                     \
        }                                                                                     \
        break;                                                                                \
      default: {                                                                              \
        const uint32_t* words = row_words(tile, ly);                                          \
        if (words == nullptr) {                                                               \
          fill_run(out, n, static_cast<Pixel>(tile.value));                                   \
        } else if (n == tile_edge) {                                                          \
          Decode_Row(tile, words, out);                                                       \
        } else {                                                                              \
          decode_part(tile, words, from, to, out);                                            \
        }                                                                                     \
        break;                                                                                \
      }                                                                                       \
    }                                                                                         \
    out += n;                                                                                 \
    x += static_cast<int32_t>(n);                                                             \
  }

template <typename Pixel>
void decode_scalar(const Tile& tile, const uint32_t* words, Pixel* out) {
  std::array<uint8_t, tile_edge> indices{};
  row_indices(tile, words, indices.data());
  const uint32_t* palette = tile_palette(tile);
  for (uint32_t lx = 0; lx < tile_edge; ++lx) {
    out[lx] = static_cast<Pixel>(palette[indices[lx]]);
  }
}

template <typename Pixel>
void read_scalar(const Tile* row_tiles, size_t tiles_across, uint32_t ly, uint32_t clear_value,
                 int32_t x, int32_t count, Pixel* out) {
  OVRA_READ_RUN(decode_scalar)
}

#if OVRA_VECTOR_DECODE

#define OVRA_SSSE3 __attribute__((target("ssse3")))
// The pieces of a row's decoding, inlined into the 128- and the 256-bit loops alike: left as
// calls, the compiler keeps them out of the wider loop, whose target differs.
#define OVRA_SSSE3_PIECE __attribute__((target("ssse3"), always_inline)) inline

struct Row_Indices {
  __m128i first;   // pixels 0 to 15, one index a byte
  __m128i second;  // pixels 16 to 31
};

// The indices of a tile row, unpacked in registers: a 4-bit row is 16 bytes of two indices, a
// 2-bit row 8 bytes of four, a 1-bit row 4 bytes of eight, the first pixel in the low bits.
OVRA_SSSE3_PIECE Row_Indices vector_indices(const Tile& tile, const uint32_t* words) {
  const uint32_t bits = index_bits(tile.kind);
  const auto* row = reinterpret_cast<const uint8_t*>(words);
  if (bits == 4) {
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i low = _mm_and_si128(packed, nibble);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(packed, 4), nibble);
    return {_mm_unpacklo_epi8(low, high), _mm_unpackhi_epi8(low, high)};
  }
  if (bits == 2) {
    const __m128i packed = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row));
    const __m128i pair = _mm_set1_epi8(0x03);
    const __m128i p0 = _mm_and_si128(packed, pair);
    const __m128i p1 = _mm_and_si128(_mm_srli_epi16(packed, 2), pair);
    const __m128i p2 = _mm_and_si128(_mm_srli_epi16(packed, 4), pair);
    const __m128i p3 = _mm_and_si128(_mm_srli_epi16(packed, 6), pair);
    const __m128i p01 = _mm_unpacklo_epi8(p0, p1);
    const __m128i p23 = _mm_unpacklo_epi8(p2, p3);
    return {_mm_unpacklo_epi16(p01, p23), _mm_unpackhi_epi16(p01, p23)};
  }
  uint32_t word = 0;
  std::memcpy(&word, row, sizeof word);
  const __m128i packed = _mm_cvtsi32_si128(static_cast<int>(word));
  const __m128i bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  const __m128i one = _mm_set1_epi8(1);
  const auto spread = [&](__m128i bytes) {
    return _mm_and_si128(_mm_cmpeq_epi8(_mm_and_si128(bytes, bit), bit), one);
  };
  const __m128i first =
      _mm_shuffle_epi8(packed, _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1));
  const __m128i second =
      _mm_shuffle_epi8(packed, _mm_setr_epi8(2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
  return {spread(first), spread(second)};
}

// The palette as four planes of 16 bytes: byte 0 of every colour, then byte 1, 2 and 3. The
// palette sits at the start of the slab, and every palette-coded slab is at least 64 bytes, so
// the 16 entries read are inside it; entries past the colours in use (row map and slots of
// smaller palettes) are never indexed.
struct Planes {
  __m128i byte[4];
};

OVRA_SSSE3_PIECE Planes palette_planes(const Tile& tile) {
  const auto* palette = reinterpret_cast<const __m128i*>(tile_palette(tile));
  const __m128i gather = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const __m128i v0 = _mm_shuffle_epi8(_mm_loadu_si128(palette + 0), gather);
  const __m128i v1 = _mm_shuffle_epi8(_mm_loadu_si128(palette + 1), gather);
  const __m128i v2 = _mm_shuffle_epi8(_mm_loadu_si128(palette + 2), gather);
  const __m128i v3 = _mm_shuffle_epi8(_mm_loadu_si128(palette + 3), gather);
  const __m128i t0 = _mm_unpacklo_epi32(v0, v1);
  const __m128i t1 = _mm_unpacklo_epi32(v2, v3);
  const __m128i t2 = _mm_unpackhi_epi32(v0, v1);
  const __m128i t3 = _mm_unpackhi_epi32(v2, v3);
  return {{_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1), _mm_unpacklo_epi64(t2, t3),
           _mm_unpackhi_epi64(t2, t3)}};
}

OVRA_SSSE3_PIECE void store_sixteen(const Planes& planes, __m128i indices, uint32_t* out) {
  const __m128i b0 = _mm_shuffle_epi8(planes.byte[0], indices);
  const __m128i b1 = _mm_shuffle_epi8(planes.byte[1], indices);
  const __m128i b2 = _mm_shuffle_epi8(planes.byte[2], indices);
  const __m128i b3 = _mm_shuffle_epi8(planes.byte[3], indices);
  const __m128i low01 = _mm_unpacklo_epi8(b0, b1);
  const __m128i high01 = _mm_unpackhi_epi8(b0, b1);
  const __m128i low23 = _mm_unpacklo_epi8(b2, b3);
  const __m128i high23 = _mm_unpackhi_epi8(b2, b3);
  auto* to = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(to + 0, _mm_unpacklo_epi16(low01, low23));
  _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(low01, low23));
  _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(high01, high23));
  _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(high01, high23));
}

OVRA_SSSE3_PIECE void decode_vector(const Tile& tile, const uint32_t* words, uint32_t* out) {
  const Row_Indices indices = vector_indices(tile, words);
  const Planes planes = palette_planes(tile);
  store_sixteen(planes, indices.first, out);
  store_sixteen(planes, indices.second, out + 16);
}

OVRA_SSSE3_PIECE void decode_vector(const Tile& tile, const uint32_t* words, uint8_t* out) {
  const Row_Indices indices = vector_indices(tile, words);
  const __m128i plane = palette_planes(tile).byte[0];
  auto* to = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(to, _mm_shuffle_epi8(plane, indices.first));
  _mm_storeu_si128(to + 1, _mm_shuffle_epi8(plane, indices.second));
}

template <typename Pixel>
OVRA_SSSE3 void read_vector(const Tile* row_tiles, size_t tiles_across, uint32_t ly,
                            uint32_t clear_value, int32_t x, int32_t count, Pixel* out) {
  OVRA_READ_RUN(decode_vector)
}

#define OVRA_AVX2 __attribute__((target("avx2")))

// With 256-bit vectors the palette is looked up a colour at a time, eight a step: a cross-lane
// permute takes eight colours, and sixteen are two permutes and a blend on the index's top bit.
template <bool Sixteen>
OVRA_AVX2 inline __m256i look_up_eight(__m256i low, __m256i high, __m128i indices) {
  const __m256i index = _mm256_cvtepu8_epi32(indices);
  const __m256i colour = _mm256_permutevar8x32_epi32(low, index);
  if constexpr (!Sixteen) {
    return colour;
  } else {
    const __m256i upper = _mm256_permutevar8x32_epi32(high, index);
    return _mm256_blendv_epi8(colour, upper, _mm256_cmpgt_epi32(index, _mm256_set1_epi32(7)));
  }
}

template <bool Sixteen>
OVRA_AVX2 inline void store_row(const Row_Indices& indices, const __m256i* palette, uint32_t* out) {
  const __m256i low = _mm256_loadu_si256(palette);
  const __m256i high = Sixteen ? _mm256_loadu_si256(palette + 1) : low;
  auto* to = reinterpret_cast<__m256i*>(out);
  _mm256_storeu_si256(to + 0, look_up_eight<Sixteen>(low, high, indices.first));
  _mm256_storeu_si256(to + 1, look_up_eight<Sixteen>(low, high, _mm_srli_si128(indices.first, 8)));
  _mm256_storeu_si256(to + 2, look_up_eight<Sixteen>(low, high, indices.second));
  _mm256_storeu_si256(to + 3, look_up_eight<Sixteen>(low, high, _mm_srli_si128(indices.second, 8)));
}

// Eight palette entries are read even from a palette of two or four: the row map follows the
// palette in the slab, and entries past the colours in use are never indexed.
OVRA_AVX2 inline void decode_avx2(const Tile& tile, const uint32_t* words, uint32_t* out) {
  const Row_Indices indices = vector_indices(tile, words);
  const auto* palette = reinterpret_cast<const __m256i*>(tile_palette(tile));
  if (tile.colours > 8) {
    store_row<true>(indices, palette, out);
  } else {
    store_row<false>(indices, palette, out);
  }
}

OVRA_AVX2 inline void decode_avx2(const Tile& tile, const uint32_t* words, uint8_t* out) {
  decode_vector(tile, words, out);
}

template <typename Pixel>
OVRA_AVX2 void read_avx2(const Tile* row_tiles, size_t tiles_across, uint32_t ly,
                         uint32_t clear_value, int32_t x, int32_t count, Pixel* out) {
  OVRA_READ_RUN(decode_avx2)
}

#endif

#undef OVRA_READ_RUN

template <typename Pixel>
void read_with(Row_Decoder::Vectors vectors, const Tile* row_tiles, size_t tiles_across,
               uint32_t ly, uint32_t clear_value, int32_t x, int32_t count, Pixel* out) {
#if OVRA_VECTOR_DECODE
  switch (vectors) {
    case Row_Decoder::Vectors::avx2:
      read_avx2(row_tiles, tiles_across, ly, clear_value, x, count, out);
      return;
    case Row_Decoder::Vectors::ssse3:
      read_vector(row_tiles, tiles_across, ly, clear_value, x, count, out);
      return;
    case Row_Decoder::Vectors::none: break;
  }
#else
  (void)vectors;
#endif
  read_scalar(row_tiles, tiles_across, ly, clear_value, x, count, out);
}

}  // namespace

Row_Decoder::Row_Decoder() : Row_Decoder(widest_vectors()) {}

Row_Decoder::Row_Decoder(Vectors vectors) : m_vectors(std::min(vectors, widest_vectors())) {}

Row_Decoder::Vectors Row_Decoder::widest_vectors() {
#if OVRA_VECTOR_DECODE
  if (scalarDecoding()) {
    return Vectors::none;
  }
  if (__builtin_cpu_supports("avx2")) {
    return Vectors::avx2;
  }
  if (__builtin_cpu_supports("ssse3")) {
    return Vectors::ssse3;
  }
#endif
  return Vectors::none;
}

void Row_Decoder::read(const Tile* row_tiles, size_t tiles_across, uint32_t ly,
                       uint32_t clear_value, int32_t x, int32_t count, uint32_t* out) const {
  read_with(m_vectors, row_tiles, tiles_across, ly, clear_value, x, count, out);
}

void Row_Decoder::read(const Tile* row_tiles, size_t tiles_across, uint32_t ly,
                       uint32_t clear_value, int32_t x, int32_t count, uint8_t* out) const {
  read_with(m_vectors, row_tiles, tiles_across, ly, clear_value, x, count, out);
}

void Row_Decoder::decode_tile(const Tile& tile, uint32_t* out) const {
  for (uint32_t ly = 0; ly < tile_edge; ++ly) {
    read(&tile, 1, ly, 0, 0, tile_edge, out + ly * tile_edge);
  }
}

void Row_Decoder::decode_tile(const Tile& tile, uint8_t* out) const {
  for (uint32_t ly = 0; ly < tile_edge; ++ly) {
    read(&tile, 1, ly, 0, 0, tile_edge, out + ly * tile_edge);
  }
}

}  // namespace Ovra::detail
