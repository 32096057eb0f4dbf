/*
 * Forwards row queries and reads to the tile store's reader it owns, turning the caller's untyped
 * destination into a byte pointer; row layout and the end of rows come from that reader.
 */
#include "platform/kx80/row_reader.h"

#include "platform/ovra/row_reader.h"

namespace KX80 {

RowReader::RowReader(std::unique_ptr<Ovra::RowReader> reader) : m_reader(std::move(reader)) {}

RowReader::~RowReader() = default;

int32_t RowReader::rowWidth() const { return m_reader->rowWidth(); }
int32_t RowReader::rowsAvailable() const { return m_reader->rowsAvailable(); }
size_t RowReader::rowBytes() const { return m_reader->rowBytes(); }

bool RowReader::readRow(void* destination) {
  return m_reader->readRow(static_cast<std::byte*>(destination));
}

}  // namespace KX80
