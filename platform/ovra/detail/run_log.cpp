#include "platform/ovra/detail/run_log.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/ovra/detail/block_pool.h"
#include "platform/ovra/fault.h"

namespace Ovra::detail {
namespace {

// A chunk: the next chunk's address, then commands. Chunks lie on multiples of their size, so
// that a stream's tail tells its chunk.
constexpr size_t chunk_bytes = 4096;
constexpr size_t link_bytes = sizeof(std::byte*);
static_assert(Block_Pool::block_bytes % chunk_bytes == 0);

// Commands. Each changes the last run and, but for a colour, adds it again as it then is.
//   0x00-0x3F  repeat: the last run on the next 1-64 rows (the command's value plus one), as
//              its own runs; a repeat that is the stream's last command counts on in place
//   0x40-0x7F  step: the next row, x0 moved by bits 3-5 minus 4, x1 by bits 0-2 minus 4
//   run16      row, x0 and x1 in 1, 2 and 2 bytes
//   run32      row, x0 and x1 in 1, 4 and 4 bytes
//   colour     the value of the runs from here on, in 4 bytes
//   step8      the next row, x0 and x1 moved by a signed byte each
//   next       the stream goes on in the next chunk
constexpr uint8_t repeat_most = 0x3F;
constexpr uint8_t step_first = 0x40;
constexpr uint8_t run16 = 0x80;
constexpr uint8_t run32 = 0x81;
constexpr uint8_t colour = 0x82;
constexpr uint8_t step8 = 0x83;
constexpr uint8_t next = 0xFF;
// The longest a run can take (a colour and a run32), and the chunk's closing next.
constexpr size_t longest = 5 + 10 + 1;

template <typename T>
T load(const std::byte* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename T>
std::byte* store(std::byte* p, T v) {
  std::memcpy(p, &v, sizeof v);
  return p + sizeof v;
}

std::byte* byte_at(std::byte* p, uint8_t v) {
  *p = static_cast<std::byte>(v);
  return p + 1;
}

std::byte* next_chunk(const std::byte* chunk) { return load<std::byte*>(chunk); }

std::byte* chunk_of(std::byte* tail) {
  return reinterpret_cast<std::byte*>(reinterpret_cast<uintptr_t>(tail) & ~(chunk_bytes - 1));
}

// Bytes from a stream's tail to the end of its chunk.
size_t room_left(const std::byte* tail) {
  return chunk_bytes - (reinterpret_cast<uintptr_t>(tail) & (chunk_bytes - 1));
}

// A run16 or run32 command's operands: the row, then both ends.
template <typename Coordinate>
std::byte* store_whole_run(std::byte* p, uint32_t ly, uint32_t x0, uint32_t x1) {
  *p = static_cast<std::byte>(ly);
  return store(store(p + 1, static_cast<Coordinate>(x0)), static_cast<Coordinate>(x1));
}

template <typename Coordinate>
const std::byte* load_whole_run(const std::byte* p, uint32_t& ly, uint32_t& x0, uint32_t& x1) {
  ly = static_cast<uint8_t>(*p);
  x0 = load<Coordinate>(p + 1);
  x1 = load<Coordinate>(p + 1 + sizeof(Coordinate));
  return p + 1 + 2 * sizeof(Coordinate);
}

}  // namespace

Run_Log::Run_Log(size_t bands) : m_bands(bands) {}

Run_Log::~Run_Log() { reset(); }

void Run_Log::reset() {
  for (std::byte* block : m_blocks) {
    block_pool().give_back(block);
  }
  m_blocks.clear();
  std::fill(m_bands.begin(), m_bands.end(), Band{});
  m_next = m_end = m_free = nullptr;
  m_bytes = 0;
}

size_t Run_Log::bytes_reserved() const { return m_blocks.size() * Block_Pool::block_bytes; }

std::byte* Run_Log::new_chunk() {
  if (currentFault() == Fault::no_storage) {
    throw std::bad_alloc();
  }
  std::byte* chunk = m_free;
  if (chunk != nullptr) {
    m_free = next_chunk(chunk);
  } else {
    if (m_next == m_end) {
      // Room for the block's address before the block: once the pool hands a block out, only this
      // list knows it (reset() gives the blocks back through it), so a push_back that threw then
      // would leave the block mapped and out of use for the life of the process. With the room
      // made first, a failure here acquires nothing and the push_back below cannot throw.
      m_blocks.reserve(m_blocks.size() + 1);
      std::byte* block = block_pool().acquire();
      if (block == nullptr) {
        throw std::bad_alloc();
      }
      m_blocks.push_back(block);
      m_next = block;
      m_end = block + Block_Pool::block_bytes;
    }
    chunk = m_next;
    m_next += chunk_bytes;
  }
  store<std::byte*>(chunk, nullptr);
  return chunk;
}

void Run_Log::make_room(Band& band) {
  if (band.head == nullptr) {
    band.head = new_chunk();
    band.tail = band.head + link_bytes;
    return;
  }
  std::byte* chunk = new_chunk();
  const size_t closing = room_left(band.tail);
  byte_at(band.tail, next);
  store(chunk_of(band.tail), chunk);
  band.bytes += closing;
  m_bytes += closing;
  band.tail = chunk + link_bytes;
  band.repeat = nullptr;
}

void Run_Log::add(size_t index, uint32_t ly, uint32_t x0, uint32_t x1, uint32_t value) {
  Band& band = m_bands[index];
  const bool first = band.head == nullptr;
  const bool follows = !first && ly == band.ly + 1;
  if (first || room_left(band.tail) < longest) {
    make_room(band);
  }
  std::byte* p = band.tail;
  if (first || value != band.value) {
    p = store(byte_at(p, colour), value);
    band.repeat = nullptr;
  }
  const auto dx0 = static_cast<int64_t>(x0) - band.x0;
  const auto dx1 = static_cast<int64_t>(x1) - band.x1;
  if (follows && dx0 == 0 && dx1 == 0) {
    if (band.repeat != nullptr && *band.repeat < repeat_most) {
      ++*band.repeat;
    } else {
      band.repeat = reinterpret_cast<uint8_t*>(p);
      p = byte_at(p, 0);
    }
  } else {
    band.repeat = nullptr;
    if (follows && dx0 >= -4 && dx0 <= 3 && dx1 >= -4 && dx1 <= 3) {
      p = byte_at(p, static_cast<uint8_t>(step_first | (dx0 + 4) << 3 | (dx1 + 4)));
    } else if (follows && dx0 >= -128 && dx0 <= 127 && dx1 >= -128 && dx1 <= 127) {
      p = byte_at(p, step8);
      p = byte_at(p, static_cast<uint8_t>(dx0));
      p = byte_at(p, static_cast<uint8_t>(dx1));
    } else if (x1 <= 0xFFFF) {
      p = store_whole_run<uint16_t>(byte_at(p, run16), ly, x0, x1);
    } else {
      p = store_whole_run<uint32_t>(byte_at(p, run32), ly, x0, x1);
    }
  }
  ++band.runs;
  band.value = value;
  band.ly = ly;
  band.x0 = x0;
  band.x1 = x1;
  band.bytes += static_cast<size_t>(p - band.tail);
  m_bytes += static_cast<size_t>(p - band.tail);
  band.tail = p;
}

template <typename Visit>
void Run_Log::visit(const Band& band, const Visit& run) const {
  const std::byte* chunk = band.head;
  const std::byte* p = chunk + link_bytes;
  uint32_t ly = 0;
  uint32_t x0 = 0;
  uint32_t x1 = 0;
  uint32_t value = 0;
  while (p != band.tail) {
    const auto op = static_cast<uint8_t>(*p++);
    if (op <= repeat_most) {
      for (uint32_t k = 0; k <= op; ++k) {
        run(++ly, x0, x1, value);
      }
      continue;
    }
    if (op < run16) {
      ++ly;
      x0 += static_cast<uint32_t>((op >> 3 & 7) - 4);
      x1 += static_cast<uint32_t>((op & 7) - 4);
      run(ly, x0, x1, value);
      continue;
    }
    switch (op) {
      case run16:
        p = load_whole_run<uint16_t>(p, ly, x0, x1);
        run(ly, x0, x1, value);
        break;
      case run32:
        p = load_whole_run<uint32_t>(p, ly, x0, x1);
        run(ly, x0, x1, value);
        break;
      case colour:
        value = load<uint32_t>(p);
        p += 4;
        break;
      case step8:
        ++ly;
        x0 += static_cast<uint32_t>(static_cast<int8_t>(*p));
        x1 += static_cast<uint32_t>(static_cast<int8_t>(p[1]));
        p += 2;
        run(ly, x0, x1, value);
        break;
      default:  // next
        chunk = next_chunk(chunk);
        p = chunk + link_bytes;
        break;
    }
  }
}

void Run_Log::expand(size_t index, uint32_t from, uint32_t to, Band_Runs& out) const {
  out.from = from;
  out.to = to;
  out.streamed = false;
  out.start.fill(0);
  const Band& band = m_bands[index];
  if (band.head == nullptr) {
    out.runs.clear();
    return;
  }
  // Counted first, then placed: each row's runs stay in the order they came.
  std::array<uint32_t, tile_edge + 1> next_of_row{};
  visit(band, [&](uint32_t ly, uint32_t x0, uint32_t x1, uint32_t) {
    if (x1 > from && x0 < to) {
      ++next_of_row[ly + 1];
    }
  });
  for (size_t ly = 1; ly <= tile_edge; ++ly) {
    next_of_row[ly] += next_of_row[ly - 1];
  }
  try {
    if (next_of_row[tile_edge] > out.runs.capacity() && currentFault() == Fault::no_storage) {
      throw std::bad_alloc();
    }
    out.runs.resize(next_of_row[tile_edge]);
  } catch (const std::bad_alloc&) {
    // Without the memory each row takes its runs from the stream itself, every row of it.
    out.runs.clear();
    out.streamed = true;
    return;
  }
  out.start = next_of_row;
  Band_Runs::Run* runs = out.runs.data();
  visit(band, [&](uint32_t ly, uint32_t x0, uint32_t x1, uint32_t value) {
    if (x1 > from && x0 < to) {
      runs[next_of_row[ly]++] = {std::max(x0, from), std::min(x1, to), value};
    }
  });
}

template <typename Pixel>
void Run_Log::fill_row(size_t index, uint32_t row_ly, const Band_Runs& runs, Pixel* row) const {
  if (!runs.streamed) {
    m_fill.apply(runs.row(row_ly), runs.from, row);
    return;
  }
  const uint32_t from = runs.from;
  const uint32_t to = runs.to;
  visit(m_bands[index], [&](uint32_t ly, uint32_t x0, uint32_t x1, uint32_t value) {
    if (ly == row_ly && x1 > from && x0 < to) {
      const Value_Run cut{std::max(x0, from), std::min(x1, to), value};
      m_fill.apply({&cut, 1}, from, row);
    }
  });
}

void Run_Log::fill(size_t band, uint32_t ly, const Band_Runs& runs, uint32_t* row) const {
  fill_row(band, ly, runs, row);
}

void Run_Log::fill(size_t band, uint32_t ly, const Band_Runs& runs, uint8_t* row) const {
  fill_row(band, ly, runs, row);
}

void Run_Log::mark_tiles(size_t index, uint8_t* reached) const {
  visit(m_bands[index], [reached](uint32_t, uint32_t x0, uint32_t x1, uint32_t) {
    std::fill(reached + (x0 >> tile_shift), reached + ((x1 - 1) >> tile_shift) + 1, uint8_t{1});
  });
}

void Run_Log::drop(size_t index) {
  Band& band = m_bands[index];
  m_bytes -= band.bytes;
  for (std::byte* chunk = band.head; chunk != nullptr;) {
    std::byte* following = next_chunk(chunk);
    store(chunk, m_free);
    m_free = chunk;
    chunk = following;
  }
  band = Band{};
}

void Run_Log::close(size_t index) {
  drop(index);
  m_bands[index].closed = true;
}

}  // namespace Ovra::detail
