// Paper size, printable size and engine paper-size code of every medium the printer takes, per
// model class and media source. The device reads one row per page to describe the paper to the
// print engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/release/host_text.h"
#include "tables/media_source_kind.h"
#include "tables/model_class.h"

namespace lindram::tables {

inline constexpr std::size_t media_display_name_size = 60;  // code units, terminator included

// Sizes are in 1/360 inch.
struct Media_Geometry_Entry {
  // The same English text in every language build; the device compares it only with
  // "UserDefined".
  host_char display_name[media_display_name_size];
  std::int32_t code;  // engine paper-size code; 256 for landscape, borderless and user sizes
  std::int32_t width;
  std::int32_t length;
  std::int32_t printable_width;
  std::int32_t printable_length;
};

// Rows of the sub-table of a model class and media source; 0 for a media source outside 0 to 3.
std::int32_t media_geometry_row_count(Model_Class model_class, std::int32_t media_source);

// The row at `row` of the sub-table of the model class and media source. The stored media size
// index comes from the host's configuration and may belong to another media source or model
// class, so it is bounded here: a media source outside 0 to 3, a Device_ID outside 0 to 3 or
// a row outside 0 .. row count - 1 gives null, and the caller fills nothing from the tables.
const Media_Geometry_Entry* media_geometry_row(Model_Class model_class, std::int32_t media_source,
                                               std::int32_t row);
const Media_Geometry_Entry* media_geometry_row(std::int32_t device_id, std::int32_t media_source,
                                               std::int32_t row);

// For each row of the model class's sub-table, the row of the wide class's sub-table that it
// is (the narrow class's rows are a selection of the wide class's, in the same order). The
// media identifier lists follow the same selection. Empty for a media source outside 0 to 3.
std::span<const std::uint8_t> media_wide_rows(Model_Class model_class, std::int32_t media_source);

host_string_view display_name(const Media_Geometry_Entry& entry);

// The last row of every sub-table: its sizes come from the configured media, not the table.
bool is_user_defined(const Media_Geometry_Entry& entry);

}  // namespace lindram::tables
