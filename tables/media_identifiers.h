// The ordered list of media identifiers of a model class and media source: the identifier at
// position k names row k of the media geometry sub-table of the same class and source, and the
// device finds the media size index by matching the configured media size name against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/release/host_text.h"
#include "tables/model_class.h"

namespace lindram::tables {

class Media_Identifier_List {
 public:
  // The empty list: the model class or media source has no table.
  Media_Identifier_List() = default;
  Media_Identifier_List(std::span<const host_string_view> wide_texts,
                        std::span<const std::uint8_t> wide_rows);

  std::size_t size() const { return m_wide_rows.size(); }
  bool empty() const { return m_wide_rows.empty(); }

  // Requires position < size(). The last position is "UserDefined".
  host_string_view operator[](std::size_t position) const;

  // The position of the identifier that the media name begins with (case-sensitive), or none.
  // Any further text behind the identifier is ignored, so "A3_Save_Roll_Paper (297 x 420)"
  // matches "A3_Save_Roll_Paper" while a strict beginning of an identifier matches nothing. No
  // identifier of a list begins with another; were that broken, the last match would win.
  std::optional<std::int32_t> match(host_string_view media_name) const;

 private:
  std::span<const host_string_view> m_wide_texts;
  std::span<const std::uint8_t> m_wide_rows;
};

// The list of the model class and media source; empty for a media source outside 0 to 3, or
// for a Device_ID outside 0 to 3.
Media_Identifier_List media_identifiers(Model_Class model_class, std::int32_t media_source);
Media_Identifier_List media_identifiers(std::int32_t device_id, std::int32_t media_source);

}  // namespace lindram::tables
