#include "platform/ovra/detail/read_ahead.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/ovra/detail/tile_store.h"

namespace Ovra::detail {
namespace {

// The ring is kept small enough to stay in a core's second-level cache.
constexpr size_t ring_bytes = size_t{1} << 20;
constexpr int32_t fewest_ring_rows = 2;
constexpr int32_t most_ring_rows = 16;
// Below this many bytes a rectangle is read faster than a thread starts.
constexpr uint64_t least_bytes = uint64_t{4} << 20;
// Looks at the other side's counter this often before sleeping: a few microseconds, far less
// than a row takes to decode, so that a side that is about to finish its row is not slept on,
// and one that is not costs little processor time.
constexpr int spins = 200;

// Processors this process may run on: pinned to one, a second thread would only take turns with
// the reader and add a copy of every row.
int processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    return static_cast<int>(std::thread::hardware_concurrency());
  }
  return CPU_COUNT(&set);
}

void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Spins until `counter` passes `value`; false if it did not in time.
bool spin_past(const std::atomic<int32_t>& counter, int32_t value) {
  for (int i = 0; i < spins; ++i) {
    if (counter.load(std::memory_order_acquire) > value) {
      return true;
    }
    cpu_relax();
  }
  return false;
}

}  // namespace

std::unique_ptr<Read_Ahead> Read_Ahead::make(Tile_Store& store, int32_t x, int32_t y, int32_t width,
                                             int32_t height, size_t row_bytes) {
  if (processors() < 2 || uint64_t{row_bytes} * static_cast<uint64_t>(height) < least_bytes) {
    return nullptr;
  }
  const size_t rows = std::clamp<size_t>(ring_bytes / row_bytes, fewest_ring_rows, most_ring_rows);
  std::unique_ptr<std::byte[]> ring(new (std::nothrow) std::byte[rows * row_bytes]);
  if (!ring) {
    return nullptr;
  }
  return std::unique_ptr<Read_Ahead>(new (std::nothrow) Read_Ahead(
      store, x, y, width, height, row_bytes, static_cast<int32_t>(rows), std::move(ring)));
}

Read_Ahead::Read_Ahead(Tile_Store& store, int32_t x, int32_t y, int32_t width, int32_t height,
                       size_t row_bytes, int32_t ring_rows, std::unique_ptr<std::byte[]> ring)
    : m_store(store),
      m_x(x),
      m_y(y),
      m_width(width),
      m_height(height),
      m_row_bytes(row_bytes),
      m_ring_rows(ring_rows),
      m_batch(std::max(1, ring_rows / 2)),
      m_ring(std::move(ring)) {}

Read_Ahead::~Read_Ahead() { stop(); }

bool Read_Ahead::take(int32_t row, std::byte* destination) {
  if (!m_running) {
    // The thread is not running: starting it publishes these to it.
    m_taken.store(row, std::memory_order_relaxed);
    m_decoded.store(row, std::memory_order_relaxed);
    m_stopping.store(false, std::memory_order_relaxed);
    m_store.begin_reading_ahead();
    try {
      m_thread = std::thread([this, row] { run(row); });
    } catch (const std::system_error&) {
      m_store.end_reading_ahead();
      return false;
    }
    m_running = true;
  }
  if (m_decoded.load(std::memory_order_acquire) <= row) {
    wait_for_row(row);
  }
  // The thread writes this slot again only after the row is marked taken.
  std::memcpy(destination, slot(row), m_row_bytes);
  // Sequentially consistent with the look at m_thread_waits_for after it, as the thread's store
  // of that with its look at m_taken: one of the two sides sees the other's store.
  m_taken.store(row + 1, std::memory_order_seq_cst);
  if (row + 1 >= m_thread_waits_for.load(std::memory_order_seq_cst)) {
    { const std::lock_guard lock(m_mutex); }
    m_space.notify_one();
  }
  return true;
}

void Read_Ahead::wait_for_row(int32_t row) {
  if (spin_past(m_decoded, row)) {
    return;
  }
  // The thread is not held up meanwhile: every row it decoded is taken, so the ring is free.
  const int32_t until = std::min(row + m_batch, m_height);
  std::unique_lock lock(m_mutex);
  m_reader_waits_for.store(until, std::memory_order_seq_cst);
  m_ready.wait(lock, [&] { return m_decoded.load(std::memory_order_seq_cst) >= until; });
  m_reader_waits_for.store(nobody, std::memory_order_relaxed);
}

bool Read_Ahead::wait_for_slot(int32_t row) {
  // The slot of `row` is free once row - m_ring_rows is taken.
  const int32_t free_from = row - m_ring_rows;
  if (m_taken.load(std::memory_order_acquire) > free_from || spin_past(m_taken, free_from)) {
    return !m_stopping.load(std::memory_order_relaxed);
  }
  // The reader is not held up meanwhile: the ring is full of rows for it.
  const int32_t until = free_from + m_batch;
  std::unique_lock lock(m_mutex);
  m_thread_waits_for.store(until, std::memory_order_seq_cst);
  m_space.wait(lock, [&] {
    return m_stopping.load(std::memory_order_relaxed) ||
           m_taken.load(std::memory_order_seq_cst) >= until;
  });
  m_thread_waits_for.store(nobody, std::memory_order_relaxed);
  return !m_stopping.load(std::memory_order_relaxed);
}

void Read_Ahead::stop() {
  if (!m_running) {
    return;
  }
  {
    const std::lock_guard lock(m_mutex);
    m_stopping.store(true, std::memory_order_relaxed);
  }
  m_space.notify_one();
  m_thread.join();
  m_running = false;
  m_store.end_reading_ahead();
}

void Read_Ahead::run(int32_t from) {
  for (int32_t row = from; row < m_height; ++row) {
    if (!wait_for_slot(row)) {
      return;
    }
    // The row above is still in the ring: it was decoded in this run and its slot is only
    // written again a ring later.
    if (row > from && m_store.repeats_row_above(m_y + row, m_x, m_width)) {
      std::memcpy(slot(row), slot(row - 1), m_row_bytes);
    } else {
      m_store.read_row(m_y + row, m_x, m_width, slot(row));
    }
    // As in take: one side sees the other's store.
    m_decoded.store(row + 1, std::memory_order_seq_cst);
    if (row + 1 >= m_reader_waits_for.load(std::memory_order_seq_cst)) {
      { const std::lock_guard lock(m_mutex); }
      m_ready.notify_one();
    }
  }
}

}  // namespace Ovra::detail
