#include "platform/ovra/detail/run_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Ovra::detail::Run_Fill;
using Ovra::detail::Value_Run;

// Runs of every length up to three vectors and one, which reach each way a run ends (short runs a
// pixel at a time, two vectors a step, one more, the last store that overlaps the one before), at
// every place within a vector, alone and under a later run that overlaps them; each width the
// processor has against the plain reference, and the reference against a pixel-by-pixel model,
// with guard pixels before and after what the runs cover.
template <typename Pixel>
void check_every_width() {
  constexpr uint32_t per_vector = 16 / sizeof(Pixel);
  constexpr uint32_t longest = 3 * per_vector + 1;
  constexpr uint32_t from = 70000;  // the row's first column
  constexpr uint32_t margin = per_vector;
  constexpr uint32_t row_pixels = 2 * margin + per_vector + 2 * longest;
  const Run_Fill reference(Run_Fill::Vectors::none);
  ASSERT_EQ(reference.vectors(), Run_Fill::Vectors::none);
  for (const auto vectors : {Run_Fill::Vectors::none, Run_Fill::Vectors::sse2}) {
    const Run_Fill fill(vectors);
    if (fill.vectors() != vectors) {
      continue;  // the processor lacks them
    }
    for (uint32_t start = 0; start < per_vector; ++start) {
      for (uint32_t length = 0; length <= longest; ++length) {
        const uint32_t x0 = from + margin + start;
        const uint32_t over = x0 + length / 2;
        for (const std::vector<Value_Run>& runs :
             {std::vector<Value_Run>{{x0, x0 + length, 0xA1B2C3D4u}},
              std::vector<Value_Run>{{x0, x0 + length, 0xA1B2C3D4u},
                                     {over, over + (length * 7 + 3) % longest, 0x0102037Eu}}}) {
          SCOPED_TRACE(testing::Message() << "width " << static_cast<int>(vectors) << ", pixel "
                                          << sizeof(Pixel) << ", run at " << start << " of length "
                                          << length << ", " << runs.size() << " runs");
          std::vector<Pixel> guards(row_pixels);
          for (uint32_t i = 0; i < row_pixels; ++i) {
            guards[i] = static_cast<Pixel>(0x5A5A5A00u + i);
          }
          std::vector<Pixel> model = guards;
          for (const Value_Run& run : runs) {
            for (uint32_t x = run.x0; x < run.x1; ++x) {
              model[x - from] = static_cast<Pixel>(run.value);
            }
          }
          std::vector<Pixel> plain = guards;
          reference.apply(runs, from, plain.data());
          ASSERT_EQ(plain, model) << "the reference";
          std::vector<Pixel> out = guards;
          fill.apply(runs, from, out.data());
          ASSERT_EQ(out, plain);
        }
      }
    }
  }
}

TEST(RunFill, EveryWidthFillsRunsAsTheReferenceDoes) {
  check_every_width<uint32_t>();
  check_every_width<uint8_t>();
}

}  // namespace
