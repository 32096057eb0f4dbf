#include "platform/ovra/detail/run_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <new>
#include <random>
#include <vector>

#include "platform/ovra/detail/image_layout.h"
#include "platform/ovra/detail/tile.h"
#include "platform/ovra/detail/tile_store.h"
#include "platform/ovra/fault.h"

namespace {

using Ovra::detail::Band_Runs;
using Ovra::detail::Run_Log;
using Ovra::detail::tile_edge;

struct Recorded {
  uint32_t ly;
  uint32_t x0;
  uint32_t x1;
  uint32_t value;
};

// A log beside a plain list of what each band was given.
struct Logged_Bands {
  explicit Logged_Bands(size_t bands) : log(bands), model(bands) {}

  void add(size_t band, Recorded run) {
    log.add(band, run.ly, run.x0, run.x1, run.value);
    model[band].push_back(run);
  }
  void drop(size_t band) {
    log.drop(band);
    model[band].clear();
  }

  Run_Log log;
  std::vector<std::vector<Recorded>> model;
};

// What expand must give for runs cut to [from, to): each row's runs in the order they came.
Band_Runs expected_runs(const std::vector<Recorded>& runs, uint32_t from, uint32_t to) {
  Band_Runs out;
  for (uint32_t ly = 0; ly < tile_edge; ++ly) {
    out.start[ly] = static_cast<uint32_t>(out.runs.size());
    for (const Recorded& run : runs) {
      if (run.ly == ly && run.x1 > from && run.x0 < to) {
        out.runs.push_back({std::max(run.x0, from), std::min(run.x1, to), run.value});
      }
    }
  }
  out.start[tile_edge] = static_cast<uint32_t>(out.runs.size());
  return out;
}

void expect_expands_as_recorded(const Logged_Bands& bands, size_t band, uint32_t from,
                                uint32_t to) {
  SCOPED_TRACE(testing::Message() << "band " << band << ", columns " << from << " .. " << to);
  Band_Runs got;
  got.runs.assign(3, {7, 8, 9});  // what a reader kept from before goes
  bands.log.expand(band, from, to, got);
  const Band_Runs want = expected_runs(bands.model[band], from, to);
  EXPECT_EQ(got.from, from);
  EXPECT_EQ(got.to, to);
  ASSERT_EQ(got.start, want.start);
  ASSERT_EQ(got.runs.size(), want.runs.size());
  for (size_t i = 0; i < want.runs.size(); ++i) {
    ASSERT_EQ(got.runs[i].x0, want.runs[i].x0) << "run " << i;
    ASSERT_EQ(got.runs[i].x1, want.runs[i].x1) << "run " << i;
    ASSERT_EQ(got.runs[i].value, want.runs[i].value) << "run " << i;
  }
}

// Sequences as drawing gives them: vertical lines (repeats), slanted ones (steps of a few pixels
// and of up to a byte), spans anywhere (moves), spans past column 65535, several spans on a row
// and a jump back up, and colour changes in the middle of all of them. Moves near the limits of
// each command come up often.
class Run_Source {
 public:
  explicit Run_Source(uint32_t seed) : m_random(seed) {}

  Recorded next(const Recorded& last, bool first) {
    uint32_t value = last.value;
    if (first || any(0, 7) == 0) {
      value = any(0, 3) == 0 ? static_cast<uint32_t>(m_random()) : static_cast<uint32_t>(any(1, 4));
    }
    const int64_t kind = first || last.ly + 1 == tile_edge ? 6 : any(0, 9);
    switch (kind) {
      case 0:
      case 1:
      case 2:  // the run on the row above again
        return {last.ly + 1, last.x0, last.x1, value};
      case 3:
      case 4:  // a step of a few pixels or of up to a byte, and just past both
      case 5: {
        static constexpr int64_t moves[] = {-129, -128, -127, -5, -4, -3,  -1,  0,
                                            1,    2,    3,    4,  5,  126, 127, 128};
        const auto move = [&] {
          return any(0, 2) == 0 ? any(-130, 130)
                                : moves[any(0, static_cast<int64_t>(std::size(moves)) - 1)];
        };
        const int64_t x0 = int64_t{last.x0} + move();
        const int64_t x1 = int64_t{last.x1} + move();
        if (x0 < 0 || x1 <= x0 || x1 > UINT32_MAX) {
          return {last.ly + 1, last.x0, last.x1 + 1, value};
        }
        return {last.ly + 1, static_cast<uint32_t>(x0), static_cast<uint32_t>(x1), value};
      }
      case 6:
      case 7: {  // a span anywhere on any row, ending at or around column 65535 at times
        const auto ly = static_cast<uint32_t>(any(0, tile_edge - 1));
        if (any(0, 4) == 0) {
          const auto x1 = static_cast<uint32_t>(any(65534, 65537));
          return {ly, x1 - static_cast<uint32_t>(any(1, 300)), x1, value};
        }
        const auto x0 = static_cast<uint32_t>(any(0, 60000));
        return {ly, x0, x0 + static_cast<uint32_t>(any(1, 400)), value};
      }
      case 8: {  // past the 16-bit columns
        const auto x0 =
            static_cast<uint32_t>(any(0, 3) == 0 ? any(60000, 70000) : any(0, INT32_MAX));
        return {static_cast<uint32_t>(any(0, tile_edge - 1)), x0,
                x0 + static_cast<uint32_t>(any(1, 70000)), value};
      }
      default: {  // the same row again, or one further up
        const auto x0 = static_cast<uint32_t>(any(0, 3000));
        return {static_cast<uint32_t>(any(0, static_cast<int64_t>(last.ly))), x0,
                x0 + static_cast<uint32_t>(any(1, 100)), value};
      }
    }
  }

  int64_t any(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(m_random);
  }

 private:
  std::mt19937 m_random;
};

// Cuts that leave whole runs, cut runs at either end and runs wholly outside.
void expect_every_cut(const Logged_Bands& bands, size_t band, Run_Source& source) {
  expect_expands_as_recorded(bands, band, 0, UINT32_MAX);
  expect_expands_as_recorded(bands, band, 0, 65536);
  const std::vector<Recorded>& runs = bands.model[band];
  for (int k = 0; k < 6 && !runs.empty(); ++k) {
    const Recorded& run =
        runs[static_cast<size_t>(source.any(0, static_cast<int64_t>(runs.size()) - 1))];
    // A cut at the run's own ends, and one inside it.
    expect_expands_as_recorded(bands, band, run.x1, run.x1 + 500);
    expect_expands_as_recorded(bands, band, run.x0 > 100 ? run.x0 - 100 : 0, run.x0);
    const uint32_t inside = run.x0 + (run.x1 - run.x0) / 2;
    expect_expands_as_recorded(bands, band, inside, inside + 1);
    const auto from = static_cast<uint32_t>(source.any(0, 70000));
    expect_expands_as_recorded(bands, band, from,
                               from + static_cast<uint32_t>(source.any(1, 5000)));
  }
}

TEST(RunLog, ExpandsEveryBandsRunsRowByRowInTheOrderTheyCame) {
  // Interleaved bands, each long enough to fill many chunks.
  constexpr size_t band_count = 3;
  Logged_Bands bands(band_count);
  Run_Source source(20261215);
  std::vector<Recorded> last(band_count);
  for (int k = 0; k < 60000; ++k) {
    const auto band = static_cast<size_t>(source.any(0, int64_t{band_count} - 1));
    const bool first = bands.model[band].empty();
    last[band] = source.next(last[band], first);
    bands.add(band, last[band]);
  }
  for (size_t band = 0; band < band_count; ++band) {
    EXPECT_TRUE(bands.log.holds(band));
    EXPECT_TRUE(bands.log.open(band));
    EXPECT_GT(bands.log.band_bytes(band), 3 * size_t{4096});
    expect_every_cut(bands, band, source);
  }
}

TEST(RunLog, KeepsRepeatsAndStepsWhereTheyMeetAChunksEnd) {
  // Spans of 6 bytes on row 0 fill most of the first chunk, then steps of one byte each bring
  // the stream's end to each place near the chunk's end, where a vertical line (a count kept in
  // place) and a slanted one (steps) go on into the next chunk.
  for (uint32_t spans = 670; spans < 690; ++spans) {
    for (uint32_t steps = 0; steps < 12; ++steps) {
      SCOPED_TRACE(testing::Message() << spans << " spans, " << steps << " steps");
      Logged_Bands bands(1);
      for (uint32_t i = 0; i < spans; ++i) {
        bands.add(0, {0, i * 2, i * 2 + 1, 5});
      }
      Recorded run{0, 100, 140, 5};
      for (uint32_t ly = 1; ly <= steps; ++ly) {
        run = {ly, run.x0 + 1, run.x1 - 1, 5};
        bands.add(0, run);
      }
      for (uint32_t ly = steps + 1; ly < tile_edge; ++ly) {
        run.ly = ly;
        // A colour change in the middle of the line, once.
        run.value = ly == 20 ? 9 : run.value;
        bands.add(0, run);
      }
      expect_expands_as_recorded(bands, 0, 0, UINT32_MAX);
    }
  }
}

TEST(RunLog, ExpandsAVerticalLineThroughTheWholeBand) {
  // Every row repeating the one above it: the longest count a band can give, in colours that
  // change in the middle of it or not at all.
  for (const uint32_t change_at : {0u, 1u, 17u, 31u}) {
    SCOPED_TRACE(testing::Message() << "colour change at row " << change_at);
    Logged_Bands bands(1);
    for (uint32_t ly = 0; ly < tile_edge; ++ly) {
      bands.add(0, {ly, 40000, 70000, ly < change_at ? 1u : 0xFFFFFFFFu});
    }
    expect_expands_as_recorded(bands, 0, 0, UINT32_MAX);
    expect_expands_as_recorded(bands, 0, 65535, 65536);
    EXPECT_LE(bands.log.band_bytes(0), 40u);
  }
}

TEST(RunLog, DroppedAndClosedBandsHandTheirChunksToTheOthers) {
  constexpr size_t band_count = 4;
  Logged_Bands bands(band_count);
  Run_Source source(7);
  std::vector<Recorded> last(band_count);
  const auto record = [&](size_t band, int count) {
    for (int k = 0; k < count; ++k) {
      last[band] = source.next(last[band], bands.model[band].empty());
      bands.add(band, last[band]);
    }
  };
  const auto expect_all = [&] {
    for (size_t band = 0; band < band_count; ++band) {
      expect_expands_as_recorded(bands, band, 0, UINT32_MAX);
    }
  };
  for (size_t band = 0; band < band_count; ++band) {
    record(band, 4000);
  }
  bands.drop(1);
  EXPECT_FALSE(bands.log.holds(1));
  EXPECT_TRUE(bands.log.open(1));
  EXPECT_EQ(bands.log.band_bytes(1), 0u);
  bands.log.close(2);
  bands.model[2].clear();
  EXPECT_FALSE(bands.log.holds(2));
  EXPECT_FALSE(bands.log.open(2));
  // The chunks given back go to the bands still recording, while theirs stay as they were.
  record(0, 6000);
  record(3, 6000);
  record(1, 3000);
  expect_all();
  EXPECT_FALSE(bands.log.open(2));
  EXPECT_FALSE(bands.log.open(band_count));

  bands.log.reset();
  for (auto& runs : bands.model) {
    runs.clear();
  }
  for (size_t band = 0; band < band_count; ++band) {
    EXPECT_TRUE(bands.log.open(band));
    EXPECT_FALSE(bands.log.holds(band));
  }
  expect_all();
  for (size_t band = 0; band < band_count; ++band) {
    record(band, 3000);
  }
  expect_all();
  EXPECT_GT(bands.log.bytes_reserved(), 0u);
}

TEST(RunLog, RecordsNothingWhenNoChunkCanBeHad) {
  Logged_Bands bands(2);
  bands.add(0, {0, 10, 20, 3});
  {
    const Ovra::ScopedFault fault(Ovra::Fault::no_storage);
    // A band without a chunk gets none; one whose chunk has room goes on in it until it is full.
    EXPECT_THROW(bands.log.add(1, 0, 1, 2, 3), std::bad_alloc);
    EXPECT_FALSE(bands.log.holds(1));
    bool full = false;
    for (uint32_t i = 0; i < 2000 && !full; ++i) {
      try {
        bands.log.add(0, 1, i * 3, i * 3 + 1, i % 5);
        bands.model[0].push_back({1, i * 3, i * 3 + 1, i % 5});
      } catch (const std::bad_alloc&) {
        full = true;
      }
    }
    EXPECT_TRUE(full);
  }
  expect_expands_as_recorded(bands, 0, 0, UINT32_MAX);
  bands.add(0, {2, 10, 20, 3});
  bands.add(1, {5, 1, 2, 3});
  expect_expands_as_recorded(bands, 0, 0, UINT32_MAX);
  expect_expands_as_recorded(bands, 1, 0, UINT32_MAX);
}

TEST(RunLog, AppliesEachRowsRunsInOrderOverARow) {
  Logged_Bands bands(1);
  bands.add(0, {3, 0, 100, 0x11111111u});
  bands.add(0, {3, 20, 30, 0x22222222u});  // over the first
  bands.add(0, {3, 25, 60, 0x33333333u});  // over both
  bands.add(0, {4, 25, 60, 0x44444444u});
  bands.add(0, {3, 95, 200, 0x55555555u});
  Band_Runs runs;
  constexpr uint32_t from = 22;
  constexpr uint32_t to = 97;
  bands.log.expand(0, from, to, runs);
  std::vector<uint32_t> words(to - from, 0);
  std::vector<uint8_t> bytes(to - from, 0);
  bands.log.fill(0, 3, runs, words.data());
  bands.log.fill(0, 3, runs, bytes.data());
  for (uint32_t x = from; x < to; ++x) {
    const uint32_t want = x >= 95             ? 0x55555555u
                          : x >= 25 && x < 60 ? 0x33333333u
                          : x < 30            ? 0x22222222u
                                              : 0x11111111u;
    EXPECT_EQ(words[x - from], want) << "column " << x;
    EXPECT_EQ(bytes[x - from], want & 0xFFu) << "column " << x;
  }
  // A row without runs is left as it is.
  std::vector<uint32_t> untouched(to - from, 9);
  bands.log.fill(0, 5, runs, untouched.data());
  EXPECT_EQ(untouched, std::vector<uint32_t>(to - from, 9));
}

TEST(TileStore, LogsRunsOnlyInImagesOfBytesOrWordsAndOfAtMost65536Bands) {
  struct Case {
    int32_t bits;
    int32_t height;
    bool logs;
  };
  constexpr int32_t most_rows = 65536 * tile_edge;
  const Case cases[] = {{1, 64, false},
                        {8, 64, true},
                        {32, 64, true},
                        {32, most_rows, true},
                        {8, most_rows + 1, false}};
  for (const auto& [bits, height, logs] : cases) {
    SCOPED_TRACE(testing::Message() << bits << " bits, " << height << " rows");
    const auto layout =
        Ovra::detail::compute_layout(tile_edge, height, bits, sizeof(Ovra::detail::Tile));
    ASSERT_TRUE(layout.has_value());
    Ovra::detail::Tile_Store store(*layout, 0);
    EXPECT_EQ(store.logs_row(0), logs);
    EXPECT_EQ(store.logs_row(height - 1), logs);
  }
}

}  // namespace
