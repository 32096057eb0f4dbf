#pragma once

#include <cstdint>
#include <span>

#include "platform/ovra/detail/sse2_width.h"

namespace Ovra::detail {

// A run of one value over columns x0 .. x1 - 1 of a row.
struct Value_Run {
  uint32_t x0;  // first column
  uint32_t x1;  // one past the last
  uint32_t value;
};

// Writes runs of one value over a row: a band's recorded runs over the row its tiles gave. Most
// runs are a line's width, a few dozen bytes, so the runs of a row go to one loop of vector stores
// where the processor has them; the plain loop beside it is the reference it must agree with.
// The width is chosen once, and a row costs one call through it.
class Run_Fill {
 public:
  using Vectors = Sse2_Vectors;

  Run_Fill();
  // At most the given vectors, so that tests can compare every width on one processor.
  explicit Run_Fill(Vectors vectors);

  [[nodiscard]] Vectors vectors() const { return m_vectors; }
  [[nodiscard]] static Vectors widest_vectors() { return widest_sse2_vectors(); }

  // Writes the runs in order, a later one over an earlier, over `row`, which holds the columns
  // from `from` on and every column the runs cover; a row of bytes takes each value's low byte.
  void apply(std::span<const Value_Run> runs, uint32_t from, uint32_t* row) const {
    m_words(runs.data(), runs.size(), from, row);
  }
  void apply(std::span<const Value_Run> runs, uint32_t from, uint8_t* row) const {
    m_bytes(runs.data(), runs.size(), from, row);
  }

 private:
  template <typename Pixel>
  using Kernel = void (*)(const Value_Run* runs, size_t count, uint32_t from, Pixel* row);

  Vectors m_vectors;
  Kernel<uint32_t> m_words;
  Kernel<uint8_t> m_bytes;
};

}  // namespace Ovra::detail
