#include "platform/kx80/row_reader.h"

#include <cstring>

#include "platform/ovra/data_buffer.h"
#include "platform/ovra/row_reader.h"

namespace KX80 {

RowReader::RowReader(std::unique_ptr<Ovra::RowReader> reader, std::unique_ptr<Ovra::DataBuffer> row)
    : m_reader(std::move(reader)), m_row(std::move(row)) {}

RowReader::~RowReader() = default;

int32_t RowReader::rowWidth() const { return m_reader->rowWidth(); }
int32_t RowReader::rowsAvailable() const { return m_reader->rowsAvailable(); }
size_t RowReader::rowBytes() const { return m_reader->rowBytes(); }

// The row goes through a buffer of the reader's own, which it gets on the first read, so that a
// reader made with the memory at hand still reports a row it has no room for.
bool RowReader::readRow(void* destination) {
  if (!m_reader->readRow(*m_row)) return false;
  std::memcpy(destination, m_row->data(), m_reader->rowBytes());
  return true;
}

}  // namespace KX80
