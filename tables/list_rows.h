// Lists of the settings tables end with a row whose name is the end marker; these read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "tables/settings_names.h"

namespace lindram::tables {

template <typename Row>
constexpr std::size_t rows_before_end(std::span<const Row> rows) {
  std::size_t n = 0;
  while (n < rows.size() && rows[n].name != Settings_Name::end_of_list) ++n;
  return n;
}

// The row at index, the end row included; nullptr past the end row or for negative indexes.
template <typename Row>
constexpr const Row* row_through_end(std::span<const Row> rows, std::int32_t index) {
  if (index < 0) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (i > rows_before_end(rows) || i >= rows.size()) return nullptr;
  return &rows[i];
}

template <typename Row>
constexpr bool ends_with_end_row(std::span<const Row> rows) {
  return rows_before_end(rows) + 1 == rows.size();
}

}  // namespace lindram::tables
