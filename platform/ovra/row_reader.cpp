/*
 * Reads a rectangle of an image one row at a time through a tile store. Each successful read
 * advances m_next_row. Construction attaches the reader to the store, and destruction detaches it
 * unless cut_loose has already cleared the store pointer; after that every read returns false.
 */
#include "platform/ovra/row_reader.h"

#include "platform/ovra/data_buffer.h"
#include "platform/ovra/detail/run_log.h"
#include "platform/ovra/detail/tile_store.h"

namespace Ovra {

RowReader::RowReader(detail::Tile_Store& store, int32_t x, int32_t y, int32_t width, int32_t height,
                     size_t row_bytes)
    : m_store(&store),
      m_x(x),
      m_y(y),
      m_width(width),
      m_height(height),
      m_row_bytes(row_bytes),
      m_runs(std::make_unique<detail::Band_Runs>()) {
  m_store->attach_reader(this);
}

RowReader::~RowReader() {
  if (m_store != nullptr) {
    m_store->detach_reader(this);
  }
}

void RowReader::cut_loose() { m_store = nullptr; }

bool RowReader::readRow(DataBuffer& buffer) {
  if (m_store == nullptr || m_next_row >= m_height) {
    return false;
  }
  // The buffer only grows, never shrinks. If it cannot grow, the row counter stays put, so a later
  // call can retry the same row.
  if (buffer.size() < m_row_bytes && !buffer.setSize(m_row_bytes)) {
    return false;
  }
  return readRow(buffer.data());
}

bool RowReader::readRow(std::byte* destination) {
  if (m_store == nullptr || m_next_row >= m_height) {
    return false;
  }
  // The image row is the rectangle's top plus the rows already read. The same Band_Runs object is
  // passed on every call.
  m_store->read_row(m_y + m_next_row, m_x, m_width, destination, *m_runs);
  ++m_next_row;
  return true;
}

}  // namespace Ovra
