#include "platform/engine/pwg_page_writer.h"

#include <cups/raster.h>
#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/win/failure_countdown.h"
#include "platform/win/system_info.h"

namespace engine {

namespace {

// Enough rows that handing a block over costs little beside encoding it, few enough that the
// blocks in flight stay in the processor's cache.
constexpr std::size_t block_bytes = 512u << 10;
// Beyond this the caller's thread, which reads and converts the page, cannot keep more busy.
constexpr int most_threads = 8;
constexpr std::uint32_t white_pixel = 0x00FFFFFFu;  // R, G, B 255 and 0, in memory order

// Fails the encoding the tests name.
win::Failure_Countdown encoding_failure;

// One processor is the caller's, which reads and converts the page and which the encoders wait
// on; where there are three or more one is left free besides, since an encoder on every
// processor takes the caller's from it now and then and the page takes longer.
int default_threads(int processors) {
  if (processors < 2) return 0;
  return std::min(std::max(processors - 2, 1), most_threads);
}

}  // namespace

void fail_encoding(int nth) { encoding_failure.arm(nth); }

struct Pwg_Page_Writer::Raster {
  cups_raster_t* stream = nullptr;
  ~Raster() {
    if (stream != nullptr) cupsRasterClose(stream);
  }
};

struct Outbox_Access {
  // libcups writes only the header, from the caller's thread.
  static ssize_t write(void* context, unsigned char* buffer, std::size_t length) {
    auto* writer = static_cast<Pwg_Page_Writer*>(context);
    writer->m_outbox.insert(writer->m_outbox.end(), buffer, buffer + length);
    return static_cast<ssize_t>(length);
  }
};

// Rows for an encoding thread: slot 0 holds the row before the block, so that a repeat across
// the boundary is seen; the block's rows follow.
struct Pwg_Page_Writer::Block {
  std::vector<std::uint8_t> pixels;
  std::size_t row_bytes = 0;
  int rows = 0;
  bool has_previous = false;
  std::atomic<bool> done{false};
  Pwg_Stretch encoded;
  std::exception_ptr error;  // what encoding it threw, in place of `encoded`

  std::uint8_t* row(int slot) { return pixels.data() + row_bytes * static_cast<std::size_t>(slot); }
};

// A block is handed over and back through the queue and its `done` flag; each side looks again
// for a while before it sleeps, and is woken only when it sleeps: a block takes a few hundred
// microseconds to fill or encode, and a wake-up through the kernel costs as much as a row.
// What an encoding thread throws (running out of memory) goes back with the block, in place of
// its encoding, and is thrown on the caller's thread when the block is joined; nothing escapes
// an encoding thread, which would end the process.
struct Pwg_Page_Writer::Encoders {
  // Starts up to `threads` threads: as many as can be had, which may be none.
  Encoders(int width, bool colour, int threads) {
    workers.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) {
      try {
        workers.emplace_back([this, width, colour] { work(width, colour); });
      } catch (const std::system_error&) {
        break;  // no further thread to be had: the ones started encode every block
      } catch (const std::bad_alloc&) {
        break;  // as above
      }
    }
  }
  ~Encoders() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    work_ready.notify_all();
    for (std::thread& worker : workers) worker.join();
  }
  Encoders(const Encoders&) = delete;
  Encoders& operator=(const Encoders&) = delete;

  static void pause() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
  }

  Block* next_block() {
    for (int spin = 0; spin < spins && queued.load(std::memory_order_acquire) == 0; ++spin) {
      pause();
    }
    std::unique_lock lock(mutex);
    if (queue.empty() && !stopping) {
      ++sleepers;
      work_ready.wait(lock, [this] { return stopping || !queue.empty(); });
      --sleepers;
    }
    if (stopping) return nullptr;
    Block* block = queue.front();
    queue.pop_front();
    queued.fetch_sub(1, std::memory_order_relaxed);
    return block;
  }

  void work(int width, bool colour) noexcept {
    // After a failure the thread's encoder is not to be trusted: every block it takes from then
    // on carries the failure. The caller stops at the first failed block in page order.
    std::exception_ptr error;
    std::optional<Pwg_Row_Runs> runs;
    try {
      runs.emplace(width, colour);
    } catch (...) {
      error = std::current_exception();
    }
    while (Block* block = next_block()) {
      if (!error) {
        try {
          if (encoding_failure.fails()) throw std::bad_alloc();
          runs->start(block->has_previous ? block->row(0) : nullptr);
          for (int r = 1; r <= block->rows; ++r) runs->add(block->row(r));
          std::swap(block->encoded, runs->stretch());
        } catch (...) {
          error = std::current_exception();
        }
      }
      block->error = error;
      // Both sides store, then look at the other's flag, in one order for all threads: at least
      // one of them sees the other's store, so the caller never sleeps through its block.
      block->done.store(true, std::memory_order_seq_cst);
      if (caller_sleeps.load(std::memory_order_seq_cst)) {
        std::lock_guard lock(mutex);
        block_done.notify_all();
      }
    }
  }

  void submit(Block* block) {
    in_flight.push_back(block);
    block->done.store(false, std::memory_order_relaxed);
    bool wake = false;
    {
      std::lock_guard lock(mutex);
      queue.push_back(block);
      queued.fetch_add(1, std::memory_order_release);
      wake = sleepers > 0;
    }
    if (wake) work_ready.notify_one();
  }

  void wait_for(Block* block) {
    for (int spin = 0; spin < spins && !block->done.load(std::memory_order_acquire); ++spin) {
      pause();
    }
    if (block->done.load(std::memory_order_acquire)) return;
    std::unique_lock lock(mutex);
    caller_sleeps.store(true, std::memory_order_seq_cst);
    block_done.wait(lock, [block] { return block->done.load(std::memory_order_seq_cst); });
    caller_sleeps.store(false, std::memory_order_relaxed);
  }

  // About 20 to 50 microseconds of looking before sleeping.
  static constexpr int spins = 1000;

  std::mutex mutex;
  std::condition_variable work_ready;
  std::condition_variable block_done;
  std::deque<Block*> queue;  // guarded by the mutex
  bool stopping = false;     // guarded by the mutex
  int sleepers = 0;          // guarded by the mutex
  std::atomic<int> queued{0};
  std::atomic<bool> caller_sleeps{false};

  // The caller's side.
  int block_rows = 0;
  std::size_t most_blocks = 0;
  std::vector<std::unique_ptr<Block>> blocks;
  std::deque<Block*> in_flight;  // in page order
  std::vector<Block*> free_blocks;
  Block* filling = nullptr;

  // Last: the threads go before what they work on.
  std::vector<std::thread> workers;
};

Pwg_Page_Writer::Pwg_Page_Writer(const Pwg_Page_Format& format)
    : m_format(format), m_raster(std::make_unique<Raster>()) {
  m_held = m_format.width <= 0 || m_format.height <= 0;
  if (m_held) return;
  start_stream(m_format.width, m_format.height);
  const int threads = m_format.encoder_threads >= 0 ? m_format.encoder_threads
                                                    : default_threads(win::processors_available());
  if (threads > 0) {
    m_encoders = std::make_unique<Encoders>(m_format.width, m_format.colour, threads);
    // Without a thread to be had, the caller's thread encodes, as on one processor.
    if (m_encoders->workers.empty()) m_encoders.reset();
  }
  if (!m_encoders) {
    m_runs = std::make_unique<Pwg_Row_Runs>(m_format.width, m_format.colour);
    m_runs->start(nullptr);
    return;
  }
  m_encoders->block_rows =
      m_format.block_rows > 0
          ? m_format.block_rows
          : static_cast<int>(std::clamp<std::size_t>(block_bytes / m_row_bytes, 1, 4096));
  m_encoders->most_blocks = m_encoders->workers.size() * 2 + 2;
}

Pwg_Page_Writer::~Pwg_Page_Writer() = default;

void Pwg_Page_Writer::start_stream(int width, int height) {
  m_format.width = width;
  m_format.height = height;
  m_row_bytes = static_cast<std::size_t>(width) * 4;
  const unsigned channels = m_format.colour ? 3 : 1;

  cups_page_header2_t header;
  std::memset(&header, 0, sizeof header);
  std::snprintf(header.MediaType, sizeof header.MediaType, "%s", m_format.media_type.c_str());
  header.HWResolution[0] = static_cast<unsigned>(m_format.resolution_x);
  header.HWResolution[1] = static_cast<unsigned>(m_format.resolution_y);
  // The page is the printable area: its size in points follows from pixels and resolution.
  header.PageSize[0] =
      static_cast<unsigned>(std::lround(static_cast<double>(width) * 72.0 / m_format.resolution_x));
  header.PageSize[1] = static_cast<unsigned>(
      std::lround(static_cast<double>(height) * 72.0 / m_format.resolution_y));
  header.NumCopies = 1;
  header.cupsWidth = static_cast<unsigned>(width);
  header.cupsHeight = static_cast<unsigned>(height);
  header.cupsBitsPerColor = 8;
  header.cupsBitsPerPixel = 8 * channels;
  header.cupsBytesPerLine = static_cast<unsigned>(width) * channels;
  header.cupsColorOrder = CUPS_ORDER_CHUNKED;
  header.cupsColorSpace = m_format.colour ? CUPS_CSPACE_SRGB : CUPS_CSPACE_SW;
  header.cupsNumColors = channels;
  header.cupsInteger[0] = 1;  // total page count of the stream

  m_raster->stream = cupsRasterOpenIO(&Outbox_Access::write, this, CUPS_RASTER_WRITE_PWG);
  if (m_raster->stream == nullptr || cupsRasterWriteHeader2(m_raster->stream, &header) == 0) {
    m_failed = true;
  }
}

void Pwg_Page_Writer::copy_row(const std::uint8_t* source, int source_width,
                               std::uint8_t* destination) const {
  const int shown = std::clamp(source_width, 0, m_format.width);
  std::memcpy(destination, source, static_cast<std::size_t>(shown) * 4);
  for (int x = shown; x < m_format.width; ++x) {
    std::memcpy(destination + 4 * static_cast<std::size_t>(x), &white_pixel, 4);
  }
}

template <typename Step>
void Pwg_Page_Writer::unless_failed(Step step) {
  if (m_error) std::rethrow_exception(m_error);
  try {
    step();
  } catch (...) {
    m_error = std::current_exception();
    throw;
  }
}

void Pwg_Page_Writer::add_band(const std::uint8_t* pixels, std::size_t stride, int band_width,
                               int rows) {
  unless_failed([&] { add_band_rows(pixels, stride, band_width, rows); });
}

void Pwg_Page_Writer::add_band_rows(const std::uint8_t* pixels, std::size_t stride, int band_width,
                                    int rows) {
  if (m_held) {
    if (m_format.width <= 0) m_format.width = band_width;
    m_row_bytes = static_cast<std::size_t>(m_format.width) * 4;
    for (int r = 0; r < rows; ++r) {
      const std::size_t at = m_held_rows.size();
      m_held_rows.resize(at + m_row_bytes);
      copy_row(pixels + static_cast<std::size_t>(r) * stride, band_width, m_held_rows.data() + at);
    }
    m_rows_added += rows;
    return;
  }
  const int kept = std::min(rows, m_format.height - m_rows_added);
  if (kept <= 0) return;
  m_rows_added += kept;
  if (m_encoders) {
    for (int r = 0; r < kept; ++r) {
      add_row_to_block(pixels + static_cast<std::size_t>(r) * stride, band_width);
    }
    join_finished_blocks(false);
    return;
  }
  if (encoding_failure.fails()) throw std::bad_alloc();
  for (int r = 0; r < kept; ++r) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(r) * stride;
    if (band_width != m_format.width) {
      m_padded.resize(m_row_bytes);
      copy_row(row, band_width, m_padded.data());
      row = m_padded.data();
      m_runs->add(row);
      m_runs->keep_last_row();
    } else {
      m_runs->add(row);
    }
  }
  m_runs->keep_last_row();
  join(m_runs->stretch());
  m_runs->next_stretch();
}

Pwg_Page_Writer::Block* Pwg_Page_Writer::fresh_block(const std::uint8_t* previous) {
  Encoders& e = *m_encoders;
  if (e.free_blocks.empty() && e.blocks.size() < e.most_blocks) {
    auto block = std::make_unique<Block>();
    block->row_bytes = m_row_bytes;
    block->pixels.resize(m_row_bytes * static_cast<std::size_t>(e.block_rows + 1));
    e.free_blocks.push_back(block.get());
    e.blocks.push_back(std::move(block));
  }
  while (e.free_blocks.empty()) join_finished_blocks(true);
  Block* block = e.free_blocks.back();
  e.free_blocks.pop_back();
  block->rows = 0;
  block->has_previous = previous != nullptr;
  if (previous != nullptr) std::memcpy(block->row(0), previous, m_row_bytes);
  return block;
}

void Pwg_Page_Writer::add_row_to_block(const std::uint8_t* source, int source_width) {
  Encoders& e = *m_encoders;
  if (e.filling == nullptr) e.filling = fresh_block(nullptr);
  Block* block = e.filling;
  copy_row(source, source_width, block->row(block->rows + 1));
  if (++block->rows < e.block_rows) return;
  e.filling = fresh_block(block->row(block->rows));
  e.submit(block);
}

void Pwg_Page_Writer::join_finished_blocks(bool wait) {
  Encoders& e = *m_encoders;
  while (!e.in_flight.empty()) {
    Block* block = e.in_flight.front();
    if (wait) {
      e.wait_for(block);
    } else if (!block->done.load(std::memory_order_acquire)) {
      return;
    }
    if (block->error) std::rethrow_exception(block->error);
    join(block->encoded);
    e.in_flight.pop_front();
    e.free_blocks.push_back(block);
    wait = false;
  }
}

void Pwg_Page_Writer::join(Pwg_Stretch& stretch) {
  m_carry.rows += stretch.continued;
  if (stretch.open.rows == 0) return;
  append_run(m_carry, m_outbox);
  m_outbox.insert(m_outbox.end(), stretch.closed.begin(), stretch.closed.end());
  std::swap(m_carry, stretch.open);
  stretch.open.rows = 0;
}

void Pwg_Page_Writer::encode_held_rows() {
  Pwg_Row_Runs runs(m_format.width, m_format.colour);
  runs.start(nullptr);
  for (int r = 0; r < m_rows_added; ++r) {
    runs.add(m_held_rows.data() + m_row_bytes * static_cast<std::size_t>(r));
  }
  join(runs.stretch());
  m_held_rows = {};
}

void Pwg_Page_Writer::finish() {
  unless_failed([this] { finish_page(); });
}

void Pwg_Page_Writer::finish_page() {
  if (m_held) {
    if (m_format.width <= 0) m_format.width = 1;
    start_stream(m_format.width, std::max(m_rows_added, 1));
    encode_held_rows();
  } else if (m_encoders) {
    Encoders& e = *m_encoders;
    if (e.filling != nullptr && e.filling->rows > 0) {
      e.submit(e.filling);
    } else if (e.filling != nullptr) {
      e.free_blocks.push_back(e.filling);
    }
    e.filling = nullptr;
    while (!e.in_flight.empty()) join_finished_blocks(true);
    m_encoders.reset();
  }
  // Rows the driver never sent print white: one white row, repeated.
  const int missing = m_format.height - std::min(m_rows_added, m_format.height);
  if (missing > 0) {
    const std::vector<std::uint32_t> white(static_cast<std::size_t>(m_format.width), white_pixel);
    Pwg_Row_Runs runs(m_format.width, m_format.colour);
    runs.start(nullptr);
    runs.add(reinterpret_cast<const std::uint8_t*>(white.data()));
    Pwg_Line_Run& row = runs.stretch().open;
    if (m_carry.rows > 0 && row.line.size() == m_carry.line.size() &&
        std::equal(row.line.data(), row.line.data() + row.line.size(), m_carry.line.data())) {
      m_carry.rows += static_cast<std::uint64_t>(missing);
    } else {
      join(runs.stretch());
      m_carry.rows += static_cast<std::uint64_t>(missing) - 1;
    }
  }
  append_run(m_carry, m_outbox);
  m_carry.rows = 0;
  if (m_raster->stream != nullptr) {
    cupsRasterClose(m_raster->stream);
    m_raster->stream = nullptr;
  }
}

void Pwg_Page_Writer::collect(const Pwg_Sink& sink) {
  if (m_outbox.empty()) return;
  sink(m_outbox);
  m_outbox.clear();
}

}  // namespace engine
