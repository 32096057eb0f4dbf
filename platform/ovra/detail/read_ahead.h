#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace Ovra::detail {

class Tile_Store;

// Decodes the rows of a row reader's rectangle ahead of the reader, on a thread of its own, into
// a ring of a few rows that stays in the cache; the reader then only copies each row out. A row
// whose tiles record it as equal to the row above is copied from the ring instead of decoded.
// The thread only reads the image. The store stops it (stop) before anything changes the tiles
// and makes every write context give up the tile it holds when it starts, so that the next
// write comes through the store: the thread and the image's owner never touch the tiles at the
// same time. It starts again, from the row asked for, at the next read.
//
// Rows are handed over through two counters, without a lock while both sides are busy. A side
// that finds nothing to do spins a little and then sleeps until the other side has done a batch
// of rows (half the ring), and only a side that is asleep is woken: a wait and a wake go through
// the kernel once a batch at most, not once a row.
class Read_Ahead {
 public:
  // Nothing when the process may run on one processor only, the rectangle is small or its ring
  // cannot be allocated: the reader decodes each row itself then.
  [[nodiscard]] static std::unique_ptr<Read_Ahead> make(Tile_Store& store, int32_t x, int32_t y,
                                                        int32_t width, int32_t height,
                                                        size_t row_bytes);
  ~Read_Ahead();
  Read_Ahead(const Read_Ahead&) = delete;
  Read_Ahead& operator=(const Read_Ahead&) = delete;

  // Copies row `row` of the rectangle to destination; false when no thread could be started
  // (the caller decodes the row itself).
  bool take(int32_t row, std::byte* destination);
  // Stops the thread and forgets the rows decoded ahead.
  void stop();

 private:
  Read_Ahead(Tile_Store& store, int32_t x, int32_t y, int32_t width, int32_t height,
             size_t row_bytes, int32_t ring_rows, std::unique_ptr<std::byte[]> ring);
  void run(int32_t from);
  void wait_for_row(int32_t row);
  // False when the thread is to stop.
  bool wait_for_slot(int32_t row);
  [[nodiscard]] std::byte* slot(int32_t row) const {
    return m_ring.get() + static_cast<size_t>(row % m_ring_rows) * m_row_bytes;
  }

  // Neither side asleep.
  static constexpr int32_t nobody = std::numeric_limits<int32_t>::max();

  Tile_Store& m_store;
  int32_t m_x;
  int32_t m_y;
  int32_t m_width;
  int32_t m_height;
  size_t m_row_bytes;
  int32_t m_ring_rows;
  int32_t m_batch;
  std::unique_ptr<std::byte[]> m_ring;
  std::thread m_thread;
  bool m_running = false;

  // Rows before this one are in the ring (stored by the thread after it wrote the row).
  alignas(64) std::atomic<int32_t> m_decoded = 0;
  // The reader sleeps until m_decoded reaches this.
  std::atomic<int32_t> m_reader_waits_for = nobody;
  // Rows before this one are taken, their slots free (stored by the reader after its copy).
  alignas(64) std::atomic<int32_t> m_taken = 0;
  // The thread sleeps until m_taken reaches this, or it is to stop.
  std::atomic<int32_t> m_thread_waits_for = nobody;
  std::atomic<bool> m_stopping = false;

  // Only for sleeping: a side goes to sleep holding it, and the other takes it before a wake, so
  // that no wake falls between a side's last look at the counters and its sleep.
  alignas(64) std::mutex m_mutex;
  std::condition_variable m_ready;  // the reader's batch was decoded
  std::condition_variable m_space;  // the thread's batch was taken, or the thread is to stop
};

}  // namespace Ovra::detail
