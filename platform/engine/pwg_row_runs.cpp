#include "platform/engine/pwg_row_runs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "a pixel word holds red in its low byte");

constexpr std::uint32_t colour_bits = 0x00FFFFFFu;
// The stream's limits: a run of one pixel or a run of pixels as they are holds at most 128.
constexpr int longest_run = 128;

// Pixels of 4 bytes, R, G, B, x, of which the stream takes the first three.
struct Colour_Pixels {
  const std::uint8_t* bytes;

  std::uint32_t at(int i) const {
    std::uint32_t word;
    std::memcpy(&word, bytes + 4 * static_cast<std::size_t>(i), 4);
    return word & colour_bits;
  }
  const std::uint8_t* word_at(int i) const { return bytes + 4 * static_cast<std::size_t>(i); }

  // The first pixel in [from, to) that is not `value`, or `to`.
  int find_other(int from, int to, std::uint32_t value) const {
    int i = from;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(colour_bits));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(value));
    const auto same_at = [&](int at) {
      const auto* p = reinterpret_cast<const __m128i*>(word_at(at));
      return _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(p), mask), wanted);
    };
    // Sixteen pixels a step while they all match, which is most of a long run; the step of four
    // below finds where the run ends.
    for (; i + 16 <= to; i += 16) {
      const __m128i all = _mm_and_si128(_mm_and_si128(same_at(i), same_at(i + 4)),
                                        _mm_and_si128(same_at(i + 8), same_at(i + 12)));
      if (_mm_movemask_epi8(all) != 0xFFFF) break;
    }
    for (; i + 4 <= to; i += 4) {
      const __m128i words =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(word_at(i))), mask);
      const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(words, wanted)));
      if (same != 0xF) return i + std::countr_one(static_cast<unsigned>(same));
    }
#endif
    for (; i < to; ++i) {
      if (at(i) != value) return i;
    }
    return to;
  }

  // The first pixel k in [from, to) equal to pixel k + 1, or `to`; pixel `to` must exist.
  int find_pair(int from, int to) const {
    int k = from;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(colour_bits));
    for (; k + 4 <= to; k += 4) {
      const __m128i here =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(word_at(k))), mask);
      const __m128i next =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(word_at(k + 1))), mask);
      const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(here, next)));
      if (same != 0) return k + std::countr_zero(static_cast<unsigned>(same));
    }
#endif
    for (; k < to; ++k) {
      if (at(k) == at(k + 1)) return k;
    }
    return to;
  }

  // Each store writes a fourth byte that the next overwrites: the line keeps a byte of room.
  static std::uint8_t* put(std::uint8_t* out, std::uint32_t value) {
    std::memcpy(out, &value, 4);
    return out + 3;
  }
  std::uint8_t* put_many(std::uint8_t* out, int from, int count) const {
    const std::uint8_t* in = word_at(from);
    for (int i = 0; i < count; ++i, in += 4, out += 3) std::memcpy(out, in, 4);
    return out;
  }
};

// Pixels of one byte: the grey page.
struct Grey_Pixels {
  const std::uint8_t* bytes;

  std::uint8_t at(int i) const { return bytes[i]; }

  int find_other(int from, int to, std::uint8_t value) const {
    int i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
    for (; i + 16 <= to; i += 16) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(here, wanted));
      if (same != 0xFFFF) return i + std::countr_one(static_cast<unsigned>(same));
    }
#endif
    for (; i < to; ++i) {
      if (bytes[i] != value) return i;
    }
    return to;
  }

  int find_pair(int from, int to) const {
    int k = from;
#if defined(__SSE2__)
    for (; k + 16 <= to; k += 16) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k + 1));
      const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(here, next));
      if (same != 0) return k + std::countr_zero(static_cast<unsigned>(same));
    }
#endif
    for (; k < to; ++k) {
      if (bytes[k] == bytes[k + 1]) return k;
    }
    return to;
  }

  static std::uint8_t* put(std::uint8_t* out, std::uint8_t value) {
    *out = value;
    return out + 1;
  }
  std::uint8_t* put_many(std::uint8_t* out, int from, int count) const {
    std::memcpy(out, bytes + from, static_cast<std::size_t>(count));
    return out + count;
  }
};

// A row as the stream's runs. Two neighbours alike start a run of one pixel repeated, as long as
// the pixel lasts; otherwise the pixels go as they are until two neighbours are alike, and the
// last pixel of the row joins them when it is the only one left.
template <class Pixels>
std::size_t encode_runs(const Pixels& pixels, int width, std::uint8_t* out) {
  std::uint8_t* o = out;
  int i = 0;
  while (i < width) {
    if (i == width - 1) {
      *o++ = 0;
      o = Pixels::put(o, pixels.at(i));
      break;
    }
    const auto value = pixels.at(i);
    if (value == pixels.at(i + 1)) {
      const int end = pixels.find_other(i + 2, std::min(width, i + longest_run), value);
      *o++ = static_cast<std::uint8_t>(end - i - 1);
      o = Pixels::put(o, value);
      i = end;
    } else {
      int end = pixels.find_pair(i + 1, std::min(width - 1, i + longest_run));
      if (end == width - 1 && end - i < longest_run) end = width;
      // 257 less the count: a single pixel comes out as 0, which reads the same.
      *o++ = static_cast<std::uint8_t>(257 - (end - i));
      o = pixels.put_many(o, i, end - i);
      i = end;
    }
  }
  return static_cast<std::size_t>(o - out);
}

// (30 R + 59 G + 11 B) / 100 for every sum up to 25,500 as a multiply and a shift, so that
// vectors take it; the check runs over every sum.
constexpr std::uint32_t grey_multiplier = 5243;
constexpr int grey_shift = 19;
constexpr bool grey_division_exact() {
  for (std::uint32_t sum = 0; sum <= 25500; ++sum) {
    if (((sum * grey_multiplier) >> grey_shift) != sum / 100) return false;
  }
  return true;
}
static_assert(grey_division_exact());

void to_grey(const std::uint8_t* pixels, int width, std::uint8_t* out) {
  int x = 0;
#if defined(__SSE2__)
  // Sixteen pixels a step: four vectors of 32-bit sums, packed into one of bytes.
  using Words = std::uint32_t __attribute__((vector_size(16)));
  const Words byte = {0xFF, 0xFF, 0xFF, 0xFF};
  const auto grey_of = [&](int at) {
    Words words;
    std::memcpy(&words, pixels + 4 * static_cast<std::size_t>(at), sizeof words);
    const Words sum =
        30 * (words & byte) + 59 * ((words >> 8) & byte) + 11 * ((words >> 16) & byte);
    const Words grey = (sum * grey_multiplier) >> grey_shift;
    __m128i lanes;
    std::memcpy(&lanes, &grey, sizeof lanes);
    return lanes;
  };
  for (; x + 16 <= width; x += 16) {
    const __m128i low = _mm_packs_epi32(grey_of(x), grey_of(x + 4));
    const __m128i high = _mm_packs_epi32(grey_of(x + 8), grey_of(x + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
  }
#endif
  for (; x < width; ++x) {
    const std::uint8_t* p = pixels + 4 * static_cast<std::size_t>(x);
    out[x] = static_cast<std::uint8_t>((30 * p[0] + 59 * p[1] + 11 * p[2]) / 100);
  }
}

}  // namespace

void append_run(const Pwg_Line_Run& run, std::vector<std::uint8_t>& out) {
  for (std::uint64_t rows = run.rows; rows > 0;) {
    const std::uint64_t group = std::min<std::uint64_t>(rows, 256);
    out.push_back(static_cast<std::uint8_t>(group - 1));
    out.insert(out.end(), run.line.data(), run.line.data() + run.line.size());
    rows -= group;
  }
}

bool Pwg_Row_Runs::same_colour_row(const std::uint8_t* a, const std::uint8_t* b, int width) {
  int x = 0;
#if defined(__SSE2__)
  // Sixteen pixels a step, so that a difference ends the comparison early without a test per
  // vector.
  const __m128i mask = _mm_set1_epi32(static_cast<int>(colour_bits));
  const auto differ = [&](int at) {
    const auto* p = reinterpret_cast<const __m128i*>(a + 4 * static_cast<std::size_t>(at));
    const auto* q = reinterpret_cast<const __m128i*>(b + 4 * static_cast<std::size_t>(at));
    return _mm_xor_si128(_mm_loadu_si128(p), _mm_loadu_si128(q));
  };
  for (; x + 16 <= width; x += 16) {
    const __m128i any = _mm_or_si128(_mm_or_si128(differ(x), differ(x + 4)),
                                     _mm_or_si128(differ(x + 8), differ(x + 12)));
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, mask), zero)) != 0xFFFF) return false;
  }
#endif
  for (; x < width; ++x) {
    std::uint32_t p;
    std::uint32_t q;
    std::memcpy(&p, a + 4 * static_cast<std::size_t>(x), 4);
    std::memcpy(&q, b + 4 * static_cast<std::size_t>(x), 4);
    if (((p ^ q) & colour_bits) != 0) return false;
  }
  return true;
}

Pwg_Row_Runs::Pwg_Row_Runs(int width, bool colour)
    : m_width(std::max(width, 0)),
      m_colour(colour),
      // Worst case: every pixel alone behind a count byte; and the byte of room of a colour store.
      m_line_capacity(static_cast<std::size_t>(m_width) * (colour ? 4 : 2) + 4) {
  if (!m_colour) {
    for (auto& row : m_grey) row.resize(static_cast<std::size_t>(m_width));
  }
}

void Pwg_Row_Runs::start(const std::uint8_t* previous) {
  next_stretch();
  m_have_previous = previous != nullptr;
  m_previous = previous;
  m_kept_valid = false;
  m_last_repeated = false;
  if (previous != nullptr && !m_colour) to_grey(previous, m_width, m_grey[m_grey_current].data());
}

void Pwg_Row_Runs::next_stretch() {
  m_stretch.continued = 0;
  m_stretch.closed.clear();
  m_stretch.open.rows = 0;
}

void Pwg_Row_Runs::add(const std::uint8_t* pixels) {
  if (m_colour) {
    add_colour(pixels);
    return;
  }
  const int next = 1 - m_grey_current;
  to_grey(pixels, m_width, m_grey[next].data());
  const bool same = m_have_previous && std::equal(m_grey[next].begin(), m_grey[next].end(),
                                                  m_grey[m_grey_current].begin());
  m_grey_current = next;
  m_have_previous = true;
  if (same) {
    repeat_last(1);
    return;
  }
  encode(m_grey[next].data(), m_scratch);
  start_run();
}

void Pwg_Row_Runs::add_colour(const std::uint8_t* pixels) {
  // The encoding of the row before, when it is at hand.
  const Pwg_Line* line = m_stretch.open.rows > 0 ? &m_stretch.open.line
                         : m_kept_valid          ? &m_kept
                                                 : nullptr;
  bool same = false;
  bool encoded = false;
  if (!m_have_previous) {
    same = false;
  } else if (m_last_repeated || line == nullptr) {
    if (m_previous != nullptr) {
      same = same_colour_row(pixels, m_previous, m_width);
    } else if (line != nullptr) {
      same = colour_row_encodes_to(pixels, m_width, *line);
    }
  } else {
    // Two rows print the same exactly when they encode the same.
    encode(pixels, m_scratch);
    encoded = true;
    same = m_scratch.size() == line->size() &&
           std::memcmp(m_scratch.data(), line->data(), line->size()) == 0;
  }
  m_previous = pixels;
  m_have_previous = true;
  m_last_repeated = same;
  if (same) {
    repeat_last(1);
    return;
  }
  if (!encoded) encode(pixels, m_scratch);
  start_run();
}

void Pwg_Row_Runs::start_run() {
  close_open_run();
  std::swap(m_scratch, m_stretch.open.line);
  m_stretch.open.rows = 1;
}

void Pwg_Row_Runs::repeat_last(std::uint64_t count) {
  if (m_stretch.open.rows == 0) {
    m_stretch.continued += count;
  } else {
    m_stretch.open.rows += count;
  }
}

void Pwg_Row_Runs::keep_last_row() {
  if (!m_colour || m_previous == nullptr || m_previous == m_kept_pixels.data()) return;
  const Pwg_Line* line = m_stretch.open.rows > 0 ? &m_stretch.open.line
                         : m_kept_valid          ? &m_kept
                                                 : nullptr;
  // A line of many short runs is slower to hold a row against, run by run, than a copy of the
  // row's pixels and a comparison of two rows; a line of a few long runs is much quicker.
  if (line == nullptr || line->size() > static_cast<std::size_t>(m_width) / 8) {
    m_kept_pixels.assign(m_previous, m_previous + 4 * static_cast<std::size_t>(m_width));
    m_previous = m_kept_pixels.data();
    m_kept_valid = false;
    return;
  }
  if (line != &m_kept) {
    if (m_kept.m_capacity < m_line_capacity) {
      m_kept.m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(m_line_capacity);
      m_kept.m_capacity = m_line_capacity;
    }
    std::memcpy(m_kept.m_bytes.get(), line->data(), line->size());
    m_kept.m_size = line->size();
    m_kept_valid = true;
  }
  m_previous = nullptr;
}

bool Pwg_Row_Runs::colour_row_encodes_to(const std::uint8_t* pixels, int width,
                                         const Pwg_Line& line) {
  const Colour_Pixels row{pixels};
  const std::uint8_t* p = line.data();
  const std::uint8_t* const end = p + line.size();
  const auto colour_at = [](const std::uint8_t* bytes) {
    return bytes[0] | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16;
  };
  int i = 0;
  while (p < end) {
    const int count_byte = *p++;
    if (count_byte < 128) {
      const int count = count_byte + 1;
      if (count > width - i || end - p < 3) return false;
      if (row.find_other(i, i + count, colour_at(p)) != i + count) return false;
      p += 3;
      i += count;
    } else {
      const int count = 257 - count_byte;
      if (count > width - i || end - p < 3 * static_cast<std::ptrdiff_t>(count)) return false;
      for (const int last = i + count; i < last; ++i, p += 3) {
        if (row.at(i) != colour_at(p)) return false;
      }
    }
  }
  return i == width;
}

void Pwg_Row_Runs::encode(const std::uint8_t* page_pixels, Pwg_Line& out) const {
  // A line handed in from elsewhere (a run taken out of a stretch and given back) may be smaller.
  if (out.m_capacity < m_line_capacity) {
    out.m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(m_line_capacity);
    out.m_capacity = m_line_capacity;
  }
  out.m_size = m_colour ? encode_runs(Colour_Pixels{page_pixels}, m_width, out.m_bytes.get())
                        : encode_runs(Grey_Pixels{page_pixels}, m_width, out.m_bytes.get());
}

void Pwg_Row_Runs::close_open_run() {
  if (m_stretch.open.rows > 0) append_run(m_stretch.open, m_stretch.closed);
  m_stretch.open.rows = 0;
}

}  // namespace engine
