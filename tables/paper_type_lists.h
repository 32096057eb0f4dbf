// The paper types offered for each ink set and colour mode. The dialogs store a row index;
// papers 01 to 16 of the advanced definitions file are the rows of the two mk lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::tables {

enum class Paper_List : std::uint8_t { mk_color, mk_mono, pk_color, pk_mono };

struct Paper_Type_Entry {
  host_string_view name;  // empty on the row that ends the list
  // 1: in monochrome mode this paper uses the monochrome gamma list and setting.
  std::uint8_t flag;
};

// A row of a list; the row that ends the list is a row too (empty name), rows past it are
// nullopt. Negative rows (a stored index may hold anything) are nullopt as well.
std::optional<Paper_Type_Entry> paper_type_row(Paper_List list, std::int32_t row);

// Rows before the end of the list: the entries a dialog list shows.
std::size_t paper_type_count(Paper_List list);

// The list of an ink set (CartrigeOpt: 0 mk, anything else pk) and colour mode.
constexpr Paper_List paper_list_for(std::int32_t cartridge_option, bool color_mode) {
  if (cartridge_option == 0) return color_mode ? Paper_List::mk_color : Paper_List::mk_mono;
  return color_mode ? Paper_List::pk_color : Paper_List::pk_mono;
}

}  // namespace lindram::tables
