/*
 * Maps each position of a model class's media list to a row of the wide class's sub-table and
 * reads that row's text of the language, so one set of translated texts serves both classes. The
 * user-defined row lies one past the texts and reads as the fixed user-defined name.
 */
#include "tables/media_identifiers.h"

#include <cassert>

#include "platform/release/host_text.h"
#include "tables/media_geometry.h"
#include "tables/media_identifier_texts.h"
#include "tables/user_defined_media.h"

namespace lindram::tables {

Media_Identifier_List::Media_Identifier_List(std::span<const host_string_view> wide_texts,
                                             std::span<const std::uint8_t> wide_rows)
    : m_wide_texts(wide_texts), m_wide_rows(wide_rows) {
  // Every row but the user-defined one has a text of the language.
  assert(wide_rows.empty() || wide_rows.back() == wide_texts.size());
}

host_string_view Media_Identifier_List::operator[](std::size_t position) const {
  assert(position < size());
  const std::size_t wide_row = m_wide_rows[position];
  // A wide row equal to the texts' size is the user-defined row: with five texts and rows {0, 2,
  // 5}, position 1 reads text 2 and position 2 the user-defined name.
  return wide_row < m_wide_texts.size() ? m_wide_texts[wide_row] : user_defined_media_name;
}

std::optional<std::int32_t> Media_Identifier_List::match(host_string_view media_name) const {
  std::optional<std::int32_t> found;
  for (std::size_t position = 0; position < size(); ++position) {
    // There is no break: every position is tested, so a later match overwrites an earlier one.
    if (media_name.starts_with((*this)[position])) found = static_cast<std::int32_t>(position);
  }
  return found;
}

Media_Identifier_List media_identifiers(Model_Class model_class, std::int32_t media_source) {
  const std::span<const std::uint8_t> rows = media_wide_rows(model_class, media_source);
  // An unknown media source gives the empty list, whose match finds nothing.
  if (rows.empty()) return {};
  return Media_Identifier_List(wide_media_identifier_texts(media_source), rows);
}

Media_Identifier_List media_identifiers(std::int32_t device_id, std::int32_t media_source) {
  const std::optional<Model_Class> model_class = model_class_of_device_id(device_id);
  return model_class ? media_identifiers(*model_class, media_source) : Media_Identifier_List();
}

}  // namespace lindram::tables
