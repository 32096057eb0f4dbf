#include "platform/ovra/detail/read_ahead.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

#include "platform/ovra/detail/tile_store.h"

namespace Ovra::detail {
namespace {

// The ring is kept small enough to stay in a core's second-level cache.
constexpr size_t ring_bytes = size_t{1} << 20;
constexpr int32_t fewest_ring_rows = 2;
constexpr int32_t most_ring_rows = 16;
// Below this many bytes a rectangle is read faster than a thread starts.
constexpr uint64_t least_bytes = uint64_t{4} << 20;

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
      m_ring(std::move(ring)) {}

Read_Ahead::~Read_Ahead() { stop(); }

bool Read_Ahead::take(int32_t row, std::byte* destination) {
  if (!m_running) {
    m_taken = row;
    m_decoded = row;
    m_stopping = false;
    m_store.begin_reading_ahead();
    try {
      m_thread = std::thread([this, row] { run(row); });
    } catch (const std::system_error&) {
      m_store.end_reading_ahead();
      return false;
    }
    m_running = true;
  }
  std::unique_lock lock(m_mutex);
  m_ready.wait(lock, [&] { return m_decoded > row; });
  lock.unlock();
  // The thread writes this slot again only after the row is marked taken.
  std::memcpy(destination, slot(row), m_row_bytes);
  lock.lock();
  m_taken = row + 1;
  lock.unlock();
  m_space.notify_one();
  return true;
}

void Read_Ahead::stop() {
  if (!m_running) {
    return;
  }
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_space.notify_one();
  m_thread.join();
  m_running = false;
  m_store.end_reading_ahead();
}

void Read_Ahead::run(int32_t from) {
  for (int32_t row = from; row < m_height; ++row) {
    {
      std::unique_lock lock(m_mutex);
      m_space.wait(lock, [&] { return m_stopping || row - m_taken < m_ring_rows; });
      if (m_stopping) {
        return;
      }
    }
    // The row above is still in the ring: it was decoded in this run and its slot is only
    // written again a ring later.
    if (row > from && m_store.repeats_row_above(m_y + row, m_x, m_width)) {
      std::memcpy(slot(row), slot(row - 1), m_row_bytes);
    } else {
      m_store.read_row(m_y + row, m_x, m_width, slot(row));
    }
    {
      const std::lock_guard lock(m_mutex);
      m_decoded = row + 1;
    }
    m_ready.notify_one();
  }
}

}  // namespace Ovra::detail
