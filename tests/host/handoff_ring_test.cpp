// The hand-off ring between a worker and the thread that takes what it made, and the two workers
// built on it: the runs found ahead and the image strips. A worker that runs out of memory hands
// the failure over; nothing ends the process.
#include "host/handoff_ring.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "host/image_strip_producer.h"
#include "host/spans_ahead.h"

namespace lindram::host {
namespace {

// A slot remembers which piece it holds; `stamp` is written last, so that a slot the worker
// overwrote while it was taken shows it.
struct Piece {
  size_t number = 0;
  std::vector<size_t> body;
  size_t stamp = 0;
};

// Makes `count` pieces, the one numbered `failing` (if any) throwing std::bad_alloc instead.
struct Pieces {
  size_t count = 0;
  size_t failing = SIZE_MAX;
  size_t next = 0;

  Handoff_Ring<Piece>::More more() {
    return [this] { return next < count; };
  }
  Handoff_Ring<Piece>::Make make() {
    return [this](Piece& piece) {
      if (next == failing) throw std::bad_alloc();
      piece.number = next;
      piece.body.assign(64, next);
      piece.stamp = next;
      ++next;
    };
  }
};

bool whole(const Piece& piece, size_t number) {
  if (piece.number != number || piece.stamp != number || piece.body.size() != 64) return false;
  for (const size_t value : piece.body) {
    if (value != number) return false;
  }
  return true;
}

TEST(HandoffRing, GivesEveryPieceOnceInOrderAndKeepsItUntilTheNextTake) {
  // Counts around the ring's size and half of it, where the worker waits and is woken.
  for (const bool threaded : {false, true}) {
    for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{4}, size_t{5}, size_t{37}}) {
      SCOPED_TRACE(testing::Message() << "threaded " << threaded << ", " << count << " pieces");
      Pieces pieces{count};
      Handoff_Ring<Piece> ring(pieces.more(), pieces.make(), threaded);
      EXPECT_EQ(ring.threaded(), threaded);
      for (size_t k = 0; k < count; ++k) {
        const Piece* piece = ring.take();
        ASSERT_NE(piece, nullptr) << k;
        // A worker ahead of the taker has had time to fill every free slot.
        if (k % 8 == 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(whole(*piece, k)) << k;
      }
      EXPECT_EQ(ring.take(), nullptr);
      EXPECT_EQ(ring.take(), nullptr);
    }
  }
}

TEST(HandoffRing, AWorkersFailureIsThrownAtTheNextTakeAndAfter) {
  for (const bool threaded : {false, true}) {
    for (const size_t failing : {size_t{0}, size_t{1}, size_t{6}}) {
      SCOPED_TRACE(testing::Message() << "threaded " << threaded << ", failing " << failing);
      Pieces pieces{20, failing};
      Handoff_Ring<Piece> ring(pieces.more(), pieces.make(), threaded);
      size_t taken = 0;
      // The pieces made before the failure may come first; none from the failing one on.
      EXPECT_THROW(
          {
            while (const Piece* piece = ring.take()) {
              ASSERT_LT(taken, failing);
              ASSERT_TRUE(whole(*piece, taken));
              ++taken;
            }
          },
          std::bad_alloc);
      if (!threaded) {
        EXPECT_EQ(taken, failing);
        continue;
      }
      EXPECT_THROW(ring.take(), std::bad_alloc);
    }
  }
}

TEST(HandoffRing, StopsAWorkerThatIsAheadOrWaitingWhenTheTakerLeaves) {
  // Left after 0, 1 and 3 takes: the worker is making, or waits on a full ring.
  for (const size_t taken : {size_t{0}, size_t{1}, size_t{3}}) {
    Pieces pieces{1000};
    {
      Handoff_Ring<Piece> ring(pieces.more(), pieces.make(), true);
      for (size_t k = 0; k < taken; ++k) ASSERT_NE(ring.take(), nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Never more than the ring holds beyond what was taken.
    EXPECT_LE(pieces.next, taken + Handoff_Ring<Piece>::slot_count + 1) << taken;
  }
}

// The runs found ahead: a finding that runs out of memory reaches the caller of runs().
TEST(SpansAhead, RunningOutOfMemoryWhileFindingReachesTheCaller) {
  const std::vector<Item> items(3000);
  // At the first item, inside the second batch, and at the last.
  for (const size_t failing : {size_t{0}, size_t{300}, size_t{2999}}) {
    SCOPED_TRACE(failing);
    Spans_Ahead ahead(items, [&](const Item& item, bool, Shape_Spans&, corra::Span_Sink& sink) {
      const auto index = static_cast<size_t>(&item - items.data());
      if (index == failing) throw std::bad_alloc();
      sink.span(static_cast<int32_t>(index), 0, 1);
      return false;
    });
    size_t found = 0;
    EXPECT_THROW(
        {
          for (size_t k = 0; k < items.size(); ++k) {
            const std::span<const Span_Run> runs = ahead.runs(k).runs;
            ASSERT_EQ(runs.size(), 1u) << k;
            ASSERT_EQ(runs[0].y, static_cast<int32_t>(k));
            ++found;
          }
        },
        std::bad_alloc);
    EXPECT_LE(found, failing);
  }
}

// The image strips: the producer's own conversion running out of memory reaches next(), on its
// own thread or not.
TEST(ImageStripProducer, RunningOutOfMemoryWhileMakingAStripReachesTheCaller) {
  // One column of 3000 colours over 600 x 3000 indexed pixels: strips of 873 rows of 600 bytes
  // (512 KiB at most), a palette lookup a row.
  auto image = std::make_shared<Png_Image>();
  image->width = 1;
  image->height = 3000;
  for (int32_t k = 0; k < 3000; ++k) {
    image->pixels.push_back(
        pack_rgba(static_cast<uint8_t>(k), static_cast<uint8_t>(k >> 8), 7, 255));
  }
  for (const bool own_thread : {false, true}) {
    // In the first strip, and in the third.
    for (const int failing : {1, 2500}) {
      SCOPED_TRACE(testing::Message() << "own thread " << own_thread << ", failing " << failing);
      Strip_Recipe recipe;
      recipe.image = image;
      Host_Image_Source::placement_map(0, 3000, 600, 0, 1, 3000, recipe.map);
      recipe.x1 = 599;
      recipe.y1 = 2999;
      recipe.form = Strip_Recipe::Form::rows;
      recipe.color_system = 0;
      auto lookups = std::make_shared<int>(0);
      recipe.nearest_index = [lookups, failing](uint32_t) -> uint8_t {
        if (++*lookups == failing) throw std::bad_alloc();
        return 1;
      };
      Image_Strip_Producer producer(std::move(recipe), own_thread);
      int strips = 0;
      EXPECT_THROW(
          {
            while (producer.next() != nullptr) ++strips;
          },
          std::bad_alloc);
      // Never the strip that failed, nor one after it.
      EXPECT_LE(strips, (failing - 1) / 873);
      if (!own_thread) {
        EXPECT_EQ(strips, (failing - 1) / 873);
      }
    }
  }
}

}  // namespace
}  // namespace lindram::host
